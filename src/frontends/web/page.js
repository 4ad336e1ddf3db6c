// The page's side of the browser front end (web_platform.cpp): keyboard events, the canvas, Web
// Audio tones, printouts to download, and the elements a key script's screens are written into.
var KelvoratiPage = (function () {
  'use strict';

  // The named keys the program has a PC key for; the page keeps them from the browser.
  const kNamedKeys = new Set([
    'Enter', 'Escape', 'Backspace', 'Tab', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
    'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10',
  ]);
  // As loud as a speaker beep should be beside other sounds.
  const kToneGain = 0.08;
  const kToneFade = 0.004;
  // A running AudioContext keeps the browser's audio process busy, silent or not: it is suspended
  // this long after the last tone (beeps come in bursts) and resumed for the next.
  const kAudioIdleMs = 2000;

  const pendingKeys = [];
  let wakeUp = null;
  let audio = null;
  let toneEnd = 0;
  let suspendTimer = null;

  function byId(id) { return document.getElementById(id); }

  // The parameters after the # of the page's address, name=value joined by &, percent-encoded. A
  // plus stays a plus: key scripts are typed by hand, and "+" is a key.
  function parameters() {
    const found = new Map();
    for (const part of location.hash.replace(/^#/, '').split('&')) {
      if (!part) continue;
      const split = part.indexOf('=');
      const name = split < 0 ? part : part.slice(0, split);
      const value = split < 0 ? '' : part.slice(split + 1);
      try {
        found.set(decodeURIComponent(name), decodeURIComponent(value));
      } catch (malformed) {
        found.set(name, value);
      }
    }
    return found;
  }

  // One character typed (AltGr is Ctrl and Alt together), or a named key. Ctrl, Alt and Meta
  // combinations with characters stay the browser's, so that the page can be closed, zoomed,
  // copied from and its menu opened; on the PC they were no characters either.
  function takesKey(event) {
    if (event.metaKey || event.isComposing) return false;
    if (kNamedKeys.has(event.key)) return !(event.ctrlKey && !event.altKey);
    if (event.ctrlKey !== event.altKey) return false;
    return Array.from(event.key).length === 1;
  }

  function onKeyDown(event) {
    if (!takesKey(event)) return;
    event.preventDefault();
    allowAudio();
    pendingKeys.push({ key: event.key, shift: event.shiftKey });
    if (wakeUp) wakeUp();
  }

  // Browsers let a page make sounds only after the user did something on it: the context is made
  // at the first key, and sleeps until a tone wants it.
  function allowAudio() {
    if (audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    suspendAudioWhenSilent();
  }

  function suspendAudioWhenSilent() {
    if (suspendTimer !== null) clearTimeout(suspendTimer);
    const playingMs = Math.max(0, toneEnd - audio.currentTime) * 1000;
    suspendTimer = setTimeout(() => {
      suspendTimer = null;
      // A context just resumed may not have caught up with the tones given it yet.
      if (audio.currentTime < toneEnd) {
        suspendAudioWhenSilent();
      } else if (audio.state === 'running') {
        audio.suspend();
      }
    }, playingMs + kAudioIdleMs);
  }

  function fitCanvas() {
    const canvas = byId('screen');
    const area = byId('display');
    const scale = Math.min(area.clientWidth / canvas.width, area.clientHeight / canvas.height);
    canvas.style.width = Math.floor(canvas.width * scale) + 'px';
    canvas.style.height = Math.floor(canvas.height * scale) + 'px';
  }

  function appendTo(id, element) {
    const list = byId(id);
    list.appendChild(element);
    list.hidden = false;
    fitCanvas();  // the display makes room for what is listed below it
  }

  function start() {
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('resize', fitCanvas);
    fitCanvas();
    byId('screen').focus();
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', start);
  } else {
    start();
  }

  return {
    parameter(name) {
      const value = parameters().get(name);
      return value === undefined ? null : value;
    },

    // The canvas of width × height pixels gets the w × h RGBA pixels at x, y.
    draw(width, height, rgba, x, y, w, h) {
      const canvas = byId('screen');
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        fitCanvas();
      }
      canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), x, y);
    },

    // Resolves when a key is there or after timeout_ms (never by time when it is negative).
    wait(timeoutMs) {
      return new Promise((resolve) => {
        let timer = null;
        const done = () => {
          wakeUp = null;
          if (timer !== null) clearTimeout(timer);
          resolve();
        };
        if (pendingKeys.length > 0) return done();
        wakeUp = done;
        if (timeoutMs >= 0) timer = setTimeout(done, timeoutMs);
      });
    },

    takeKey() { return pendingKeys.length > 0 ? pendingKeys.shift() : null; },

    // A square wave, after the tones still playing, as the speaker played them one by one.
    tone(frequency, seconds) {
      if (!audio || frequency < 20 || seconds <= 0) return;
      if (audio.state === 'suspended') audio.resume();
      const begin = Math.max(audio.currentTime, toneEnd);
      toneEnd = begin + seconds;
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = frequency;
      // Faded in and out over a few milliseconds, so that the tone does not click.
      const fade = Math.min(kToneFade, seconds / 4);
      gain.gain.setValueAtTime(0, begin);
      gain.gain.linearRampToValueAtTime(kToneGain, begin + fade);
      gain.gain.setValueAtTime(kToneGain, toneEnd - fade);
      gain.gain.linearRampToValueAtTime(0, toneEnd);
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start(begin);
      oscillator.stop(toneEnd);
      suspendAudioWhenSilent();
    },

    // A finished printout: offered for download at once, and kept in the page's list.
    printout(name, text) {
      const url = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.textContent = name;
      const content = document.createElement('pre');
      content.className = 'printout';
      content.dataset.name = name;
      content.textContent = text;
      const details = document.createElement('details');
      const summary = document.createElement('summary');
      summary.appendChild(link);
      details.append(summary, content);
      item.appendChild(details);
      appendTo('printouts', item);
      // A scripted run lists its printouts only; downloads are for the user at the keyboard.
      if (!parameters().has('keys')) link.click();
    },

    screenText(text) { byId('screen-text').textContent = text; },

    output(text) {
      const piece = document.createElement('pre');
      piece.className = 'screen';
      piece.textContent = text;
      appendTo('screens', piece);
    },

    picture(name) {
      const image = document.createElement('img');
      image.className = 'picture';
      image.dataset.name = name;
      image.src = byId('screen').toDataURL('image/png');
      appendTo('pictures', image);
    },

    finished(message) {
      const status = byId('status');
      status.textContent = message || 'KELVORATI ist beendet. Neu laden startet das Programm neu.';
      status.dataset.state = message ? 'error' : 'ended';
      document.body.dataset.finished = 'yes';
    },
  };
})();
