/*
 * Connects the shell to the text viewer through the platform's command interpreter, under one
 * shared command name.
 */
#include "shell/text_viewer.h"

#include <vector>

#include "lesen/lesen.h"
#include "machine/platform.h"
#include "shell/program.h"

namespace kelvorati {

void RegisterTextViewer(Platform& platform) {
  // The command holds the platform by reference, so the platform has to outlive it.
  platform.Commands().Register(kViewerCommand, 1, [&platform](const std::vector<std::string>& arguments) {
    RunLesen(platform, arguments[0]);
  });
}

void ShowTextFile(Program& program, const std::string& name) { program.platform.RunCommand(kViewerCommand, {name}); }

}  // namespace kelvorati
