#include "check/record_layout.h"

#include <algorithm>

#include "check/check_texts.h"

namespace fenwara::check {

bool RecordOnLayout(CFileFaults& faults, const RecordLine& line, std::size_t length) {
  const bool prefixed = line.text.starts_with("0163");
  if (!prefixed) {
    faults.Add(line.number, 1, [&] {
      return Text("il record non inizia con \"0163\" ma con ") + Quoted(line.text.substr(0, 4));
    });
  }
  const bool sized = line.characters == length;
  if (!sized) {
    faults.Add(line.number, std::min(line.characters, length) + 1, [&] {
      return Text("record di ") + std::to_string(line.characters) + Text(" caratteri invece di ") +
             std::to_string(length);
    });
  }
  return prefixed && sized && line.bytesSound;
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) {
    padded.append(width - padded.size(), ' ');
  }
  return padded;
}

std::string_view FieldOf(std::string_view record, std::size_t start, std::size_t width) {
  return start + width <= record.size() ? record.substr(start, width) : std::string_view();
}

}  // namespace fenwara::check
