#include "shell/error_trap.h"

#include "platform/cp437.h"
#include "shell/program.h"

namespace kelvorati {
namespace {

struct Message {
  int code;
  const char* text;  // 77 characters, written in columns 2–78
};

const Message kMessages[] = {
    {24, " Der Drucker ist nicht eingeschaltet  ! - BITTE EINSCHALTEN !!!              "},
    {25, " Der Drucker ist nicht angeschlossen  ! - BITTE ANSCHLIEßEN !!!              "},
    {27, " Es ist kein Papier im Drucker  ! - BITTE PAPIER AUFFÜLLEN !!!               "},
    {53, " Die Datei ist auf der Diskette/Unterverzeichnis nicht vorhanden !!          "},
    {61, " Die Diskette/Festplatte hat nicht mehr genügend Speicherplatz !!!           "},
    {70, " Die Diskette ist schreibgeschützt ! - SCHREIBSCHUTZKERBE ENTFERNEN !!!      "},
    {71, " Es liegt keine Diskette im Laufwerk  ! - BITTE DISKETTE EINLEGEN !!!        "},
    {72, " Die Diskette/Festplatte hat einen mechanischen Fehler                       "},
    {75, " Sie haben eine falschen Pfad oder falsche Dateikennung eingegeben !         "},
    {76, " Sie haben einen falschen Suchpfad angegeben !!!                             "},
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

EntryPoint IoErrorHandler(Program& program, int code) {
  TextDisplay& text = program.text();
  text.SetColour(26, 0);
  std::string_view message = IoErrorMessage(code);
  if (message.empty()) {
    program.platform.PollUntilKey();
    return EntryPoint::RestartAfterError;
  }
  text.Locate(23, 2);
  text.Print(message);
  text.NewLine();
  if (code == 25) return EntryPoint::StartUp;
  // The failed operation is given up; the run goes back to the menu with the message left on
  // the screen until the menu replaces it.
  return EntryPoint::MainMenu;
}

}  // namespace kelvorati
