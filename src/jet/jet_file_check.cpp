/*
 * Decides from the file's status and its first 20 bytes whether it can be taken for a Jet
 * database, answering with the first problem met.
 */
#include "jet/jet_file_check.h"

#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

#include "jet/jet_texts.h"

namespace fenwara::jet {
namespace {

// Bytes 4 to 19 of the first page.
constexpr std::size_t kSignatureOffset = 4;
// The explicit length keeps the closing zero byte as part of the signature: 15 characters and the
// zero make 16. Built from the literal alone, the view would stop before it.
constexpr std::string_view kJetSignature("Standard Jet DB\0", 16);
constexpr std::string_view kAceSignature("Standard ACE DB\0", 16);

}  // namespace

std::optional<std::string> ProblemWithJetFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    return texts::FileNotFound();
  }
  if (!std::filesystem::is_regular_file(status)) {
    return texts::FileNotReadable();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return texts::FileNotReadable();
  }
  std::array<char, kSignatureOffset + kJetSignature.size()> head{};
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than 20 bytes, an empty one included, ends here, so the signature is compared
  // only on bytes really read.
  if (file.gcount() != static_cast<std::streamsize>(head.size())) {
    return texts::NotAJetDatabase();
  }
  const std::string_view signature(head.data() + kSignatureOffset, kJetSignature.size());
  if (signature != kJetSignature && signature != kAceSignature) {
    return texts::NotAJetDatabase();
  }
  return std::nullopt;
}

}  // namespace fenwara::jet
