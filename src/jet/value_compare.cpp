/*
 * Brings Jet values into comparable form for joins and for sorting. Both paths first put a value
 * into one of four storage classes. A join turns each side into a byte string whose first byte
 * tells kinds of value apart, so equality of values becomes equality of strings. Sorting skips the
 * keys and compares classes, then contents. The functions share no state; the affinities passed in
 * decide whether a text counts as a number.
 */
#include "jet/value_compare.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

// The order of the enumerators is the sort order between classes: CompareForOrder compares them
// with <.
enum class StorageClass { Null, Number, Text, Blob };

// Every type not named here, Boolean and the date type included, counts as a number.
StorageClass ClassOf(const JetValueView& value) {
  switch (value.type) {
    case JetType::Null:
      return StorageClass::Null;
    case JetType::Text:
      return StorageClass::Text;
    case JetType::Other:
      return StorageClass::Blob;
    default:
      return StorageClass::Number;
  }
}

// For these types the number is read from value.real; for the other numeric types it comes from
// value.integer.
bool IsReal(JetType type) {
  return type == JetType::Single || type == JetType::Double || type == JetType::Date;
}

// Yes is kept as -1, as Jet stores it; it is handed out as 1.
std::int64_t StoredInteger(const JetValueView& value) {
  // Any nonzero integer becomes -1, so Yes equals a stored -1 and sorts before No.
  if (value.type == JetType::Boolean) {
    return value.integer != 0 ? -1 : 0;
  }
  return value.integer;
}

// Plain comparisons, so neither the locale nor the sign of bytes above 0x7F plays a part.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A text that spells a number, with blanks around it, as the numeric comparison reads it.
bool SpelledNumber(std::string_view text, bool& whole, std::int64_t& integer, double& real) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) {
    ++i;
  }
  std::size_t end = text.size();
  while (end > i && IsSpace(text[end - 1])) {
    --end;
  }
  const std::string_view body = text.substr(i, end - i);
  std::size_t p = 0;
  if (p < body.size() && (body[p] == '+' || body[p] == '-')) {
    ++p;
  }
  // Counts digits on both sides of the point: "5." and ".5" pass, while "+" and "." are no
  // numbers.
  std::size_t digits = 0;
  while (p < body.size() && IsDigit(body[p])) {
    ++p;
    ++digits;
  }
  whole = true;
  if (p < body.size() && body[p] == '.') {
    whole = false;
    ++p;
    while (p < body.size() && IsDigit(body[p])) {
      ++p;
      ++digits;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (p < body.size() && (body[p] == 'e' || body[p] == 'E')) {
    whole = false;
    ++p;
    if (p < body.size() && (body[p] == '+' || body[p] == '-')) {
      ++p;
    }
    std::size_t exponent = 0;
    while (p < body.size() && IsDigit(body[p])) {
      ++p;
      ++exponent;
    }
    // An exponent without digits rejects the whole text; "1e" is not read as 1.
    if (exponent == 0) {
      return false;
    }
  }
  // Leftover characters mean the text is no number: "12 kg" stops after 12 and stays a text.
  if (p != body.size()) {
    return false;
  }
  // The C parsers need a terminating zero, which a string_view does not promise.
  const std::string copy(body);
  if (whole) {
    // strtoll sets errno on overflow but does not clear it on success. 9223372036854775808 is one
    // too large, so it falls through and is read as a real.
    errno = 0;
    char* stop = nullptr;
    const long long parsed = std::strtoll(copy.c_str(), &stop, 10);
    if (errno == 0) {
      integer = parsed;
      return true;
    }
    whole = false;
  }
  real = std::strtod(copy.c_str(), nullptr);
  return true;
}

// Gives equal numbers equal bytes however they were held. The real 12.0 becomes the integer 12 and
// -0.0 becomes 0, both tagged 'n'; 12.5 keeps its own bits under 'r'.
void NumberKey(bool whole, std::int64_t integer, double real, std::string& key) {
  constexpr double kTwo63 = 9223372036854775808.0;
  // The range is tested before the cast, which is undefined outside 64 bits. -2^63 fits and is let
  // in; 2^63 does not and stays real.
  if (!whole && std::trunc(real) == real && real >= -kTwo63 && real < kTwo63) {
    whole = true;
    integer = static_cast<std::int64_t>(real);
  }
  char bytes[8];
  if (whole) {
    std::memcpy(bytes, &integer, sizeof bytes);
    key.assign(1, 'n');
  } else {
    std::memcpy(bytes, &real, sizeof bytes);
    key.assign(1, 'r');
  }
  // The raw bytes serve equality only; sorting by them would not follow the numbers.
  key.append(bytes, sizeof bytes);
}

// An empty text still gets the key "t", so empty texts join each other.
void FoldedTextKey(std::string_view text, std::string& key) {
  key.assign(1, 't');
  for (const char c : text) {
    key.push_back(static_cast<char>(text::FoldCaseCp1252(static_cast<unsigned char>(c))));
  }
}

int CompareNumbers(const JetValueView& a, const JetValueView& b) {
  const bool realA = IsReal(a.type);
  const bool realB = IsReal(b.type);
  // Two whole numbers are compared as integers, without a detour through floating point.
  if (!realA && !realB) {
    const std::int64_t x = StoredInteger(a);
    const std::int64_t y = StoredInteger(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // A long double holds every 64-bit integer exactly.
  const long double x = realA ? static_cast<long double>(a.real) : StoredInteger(a);
  const long double y = realB ? static_cast<long double>(b.real) : StoredInteger(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

Affinity AffinityOf(JetType declared) {
  switch (declared) {
    case JetType::Text:
      return Affinity::Text;
    case JetType::Other:
    case JetType::Null:
      return Affinity::None;
    default:
      return Affinity::Numeric;
  }
}

// Both sides of a join must build their keys with the affinities swapped accordingly. The text "
// 12 " from a text column gets the key of the integer 12 against a numeric column, but stays a
// folded text against another text column.
bool JoinKey(const JetValueView& value, Affinity own, Affinity other, std::string& key) {
  switch (ClassOf(value)) {
    case StorageClass::Null:
      // The key is left as it was, so a caller must look at the result before using it.
      return false;
    case StorageClass::Blob:
      key.assign(1, 'b');  // read as nothing: every one equals every other
      return true;
    case StorageClass::Number:
      NumberKey(!IsReal(value.type), StoredInteger(value), value.real, key);
      return true;
    case StorageClass::Text:
      break;
  }
  // Only the side that is not numeric itself is converted; a text that spells no number falls
  // through to the text key.
  if (own != Affinity::Numeric && other == Affinity::Numeric) {
    bool whole = true;
    std::int64_t integer = 0;
    double real = 0.0;
    if (SpelledNumber(value.text, whole, integer, real)) {
      NumberKey(whole, integer, real, key);
      return true;
    }
  }
  FoldedTextKey(value.text, key);
  return true;
}

// No conversion happens here: a number 12 does not equal the literal "12", and Null equals no
// literal.
bool EqualsTextLiteral(const JetValueView& value, std::string_view literal) {
  return value.type == JetType::Text && text::EqualIgnoringCaseCp1252(value.text, literal);
}

int CompareForOrder(const JetValueView& a, const JetValueView& b) {
  const StorageClass classA = ClassOf(a);
  const StorageClass classB = ClassOf(b);
  if (classA != classB) {
    return classA < classB ? -1 : 1;
  }
  switch (classA) {
    case StorageClass::Number:
      return CompareNumbers(a, b);
    case StorageClass::Text:
      return text::CompareIgnoringCaseCp1252(a.text, b.text);
    // Two Nulls or two binary values tie.
    default:
      return 0;
  }
}

}  // namespace fenwara::jet
