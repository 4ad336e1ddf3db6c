#include "shell/text_viewer.h"

#include <vector>

#include "lesen/lesen.h"
#include "platform/platform.h"
#include "shell/program.h"

namespace kelvorati {

void RegisterTextViewer(Platform& platform) {
  platform.Commands().Register(kViewerCommand, 1, [](Platform& p, const std::vector<std::string>& arguments) {
    RunLesen(p, arguments[0]);
  });
}

void ShowTextFile(Program& program, const std::string& name) { program.platform.RunCommand(kViewerCommand, {name}); }

}  // namespace kelvorati
