#include "shell/error_trap.h"

#include "base/cp437.h"
#include "base/dos_error.h"
#include "shell/program.h"

namespace kelvorati {
namespace {

struct Message {
  int code;
  const char* text;  // 77 characters, written in columns 2–78
};

const Message kMessages[] = {
    {dos_codes::kDeviceTimeout,
     " Der Drucker ist nicht eingeschaltet  ! - BITTE EINSCHALTEN !!!              "},
    {dos_codes::kDeviceFault,
     " Der Drucker ist nicht angeschlossen  ! - BITTE ANSCHLIEßEN !!!              "},
    {dos_codes::kOutOfPaper, " Es ist kein Papier im Drucker  ! - BITTE PAPIER AUFFÜLLEN !!!               "},
    {dos_codes::kFileNotFound,
     " Die Datei ist auf der Diskette/Unterverzeichnis nicht vorhanden !!          "},
    {dos_codes::kDiskFull, " Die Diskette/Festplatte hat nicht mehr genügend Speicherplatz !!!           "},
    {dos_codes::kPermissionDenied,
     " Die Diskette ist schreibgeschützt ! - SCHREIBSCHUTZKERBE ENTFERNEN !!!      "},
    {dos_codes::kDiskNotReady,
     " Es liegt keine Diskette im Laufwerk  ! - BITTE DISKETTE EINLEGEN !!!        "},
    {dos_codes::kDiskMediaError,
     " Die Diskette/Festplatte hat einen mechanischen Fehler                       "},
    {dos_codes::kPathFileAccessError,
     " Sie haben eine falschen Pfad oder falsche Dateikennung eingegeben !         "},
    {dos_codes::kPathNotFound,
     " Sie haben einen falschen Suchpfad angegeben !!!                             "},
};

}  // namespace

std::string_view IoErrorMessage(int code) {
  static const auto* encoded = [] {
    auto* table = new std::string[std::size(kMessages)];
    for (size_t i = 0; i < std::size(kMessages); ++i) table[i] = cp437::FromUtf8(kMessages[i].text);
    return table;
  }();
  for (size_t i = 0; i < std::size(kMessages); ++i) {
    if (kMessages[i].code == code) return encoded[i];
  }
  return {};
}

void ShowIoErrorMessage(Program& program, int code) {
  TextDisplay& text = program.text();
  text.SetColour(Colour::LightGreen, Colour::Black, Blink::On);
  std::string_view message = IoErrorMessage(code);
  if (message.empty()) return;
  text.Locate(23, 2);
  text.Print(message);
  text.NewLine();
}

bool ContinuesAfterMessage(int code) { return code != dos_codes::kDeviceFault && !IoErrorMessage(code).empty(); }

void EndPrintout(Program& program) { program.platform.Printer().Flush(); }

void EndCutPrintout(Program& program) {
  try {
    EndPrintout(program);
  } catch (const DosError&) {
  }
}

EntryPoint IoErrorHandler(Program& program, int code) {
  // Every way out of here ends in the main menu, so an information text chosen there later must
  // return to the menu, not into a valuation that was given up.
  program.ReturnToValuation = InfoTextReturn::MainMenu;
  // A printout the error cut short ends here; a failure of the printer is what the message is about.
  EndCutPrintout(program);
  ShowIoErrorMessage(program, code);
  if (IoErrorMessage(code).empty()) {
    program.platform.PollUntilKey();
    return EntryPoint::RestartAfterError;
  }
  // The restart after a printer fault clears the screen; without a key first the failure would
  // look like a printout that went well.
  if (code == dos_codes::kDeviceFault) {
    program.platform.PollUntilKey();
    return EntryPoint::StartUp;
  }
  // An error that reached this point was not caught where its operation started, so there is no
  // key loop to return to. The message stays on the screen until a key is pressed, then the menu.
  // From a chart (the font file) it would be written behind the graphics, so text mode comes first.
  if (program.platform.VideoMode() != Platform::kTextMode) {
    program.platform.SetVideoMode(Platform::kTextMode);
    ShowIoErrorMessage(program, code);
  }
  program.platform.PollUntilKey();
  return EntryPoint::MainMenu;
}

}  // namespace kelvorati
