/*
 * Fills a zeroed page with its plain fields and then runs RC4 over a stretch of it, so a field
 * inside that stretch has to be stored before the call.
 */
#include "header_page.h"

#include <array>
#include <span>
#include <string_view>

#include "rc4.h"

namespace fenwara::jetwrite {
namespace {

constexpr std::array<std::uint8_t, 4> kHeaderKey{0xC7, 0xDA, 0x39, 0x6B};
constexpr std::size_t kMaskedStart = 0x18;
constexpr std::uint16_t kGeneralSortOrder = 0x0409;
constexpr std::uint16_t kCodePage1252 = 1252;

}  // namespace

Bytes BuildHeaderPage(const JetFormat& format) {
  Bytes page(format.page_size, 0);
  PutUint8(page, 1, 0x01);
  constexpr std::string_view kSignature = "Standard Jet DB";
  std::copy(kSignature.begin(), kSignature.end(), page.begin() + 4);
  PutUint8(page, 0x14, format.IsJet3() ? 0x00 : 0x01);
  if (format.IsJet3()) {
    PutUint16(page, 0x3A, kGeneralSortOrder);
  } else {
    PutUint16(page, 0x6E, kGeneralSortOrder);
  }
  PutUint16(page, 0x3C, kCodePage1252);
  // The stretch begins at 0x18, past the signature and the version byte at 0x14, which stay
  // readable as they are.
  Rc4Apply(kHeaderKey,
           std::span<std::uint8_t>(page).subspan(kMaskedStart, format.header_masked_length));
  return page;
}

}  // namespace fenwara::jetwrite
