#pragma once

#include <string>
#include <vector>

namespace kelvorati::plan {

// Files written together: each is first written beside its place under a temporary name, and only
// when all are complete are they renamed into place. A failure removes what was staged, so a run
// leaves either every file it was asked for or none of them (a rename that fails midway may leave
// the earlier ones). Raises std::runtime_error naming the file and the system's reason.
class OutputFiles {
 public:
  ~OutputFiles();
  void Stage(const std::string& path, const std::string& bytes);
  void Commit();

 private:
  struct Staged {
    std::string path;
    std::string temporary;
  };
  std::vector<Staged> staged_;
};

}  // namespace kelvorati::plan
