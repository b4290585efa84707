#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenwara::textfile {

// Files written under temporary names in their folder and put in place of their own names all
// together, only once every one of them is complete. Until then whatever stands at those names
// stays as it was, and the temporary files go when this object goes. From its making until the
// files are in place, SIGINT and SIGTERM end the program after removing them (status 128 plus
// the signal, after the interrupt message).
//
// Nothing is written through a symbolic link, and nothing that stands at a final name without
// being a regular file is ever replaced or removed: such a name cannot be created.
class CStagedFiles {
 public:
  explicit CStagedFiles(std::string folder);
  ~CStagedFiles();
  CStagedFiles(const CStagedFiles&) = delete;
  CStagedFiles& operator=(const CStagedFiles&) = delete;

  // The path the file will have once in place.
  std::string FinalPath(std::string_view fileName) const;
  // A descriptor open for writing on a new temporary file for fileName, or -1 when something
  // other than a writable regular file stands at its final path, or no file can be made in the
  // folder.
  int Create(std::string_view fileName);
  // Puts every file created in place, in the order of creation. When one cannot be put in
  // place, those already moved get back what stood there before, and its final path is
  // returned; nothing when all are in place.
  std::optional<std::string> Commit();

  // What the program writes on standard error, ahead of ending, when SIGINT or SIGTERM arrives
  // while files are staged; the signal's name follows it. Set before the first Create.
  static void SetInterruptMessage(std::string message);

 private:
  struct Staged {
    std::string finalPath;
    std::string temporaryPath;
    bool hadPrevious = false;
    bool moved = false;
  };

  void RollBack(std::size_t movedCount);

  std::string m_folder;
  std::vector<Staged> m_files;
  bool m_handling = true;  // the signal handlers are ours until the files are in place
};

}  // namespace fenwara::textfile
