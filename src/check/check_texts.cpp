#include "check/check_texts.h"

#include "record/fixed_width.h"
#include "record/rt_hdora_layout.h"
#include "text/cp1252.h"

namespace fenwara::check {

std::string Text(std::string_view utf8) {
  return text::Cp1252FromUtf8(utf8);
}

std::string Quoted(std::string_view cp1252) {
  std::string quoted = "\"";
  for (const char c : cp1252) {
    const auto byte = static_cast<unsigned char>(c);
    quoted.push_back(byte < 0x20 || byte == 0x7F ? '?' : c);
  }
  quoted.push_back('"');
  return quoted;
}

std::string SeqText(std::int64_t seq) {
  std::string text;
  record::AppendZeroPadded(text, seq, record::kRtHdora[record::rt_hdora::kSeq].width);
  return text;
}

std::string FaultCountText(std::uint64_t count) {
  if (count == 0) {
    return "nessun errore";
  }
  return std::to_string(count) + (count == 1 ? " errore" : " errori");
}

}  // namespace fenwara::check
