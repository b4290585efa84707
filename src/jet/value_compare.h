#pragma once

#include <string>
#include <string_view>

#include "jet/jet_value.h"
#include "jet/row_snapshot.h"

namespace fenwara::jet {

// How the statements compare values, as they always have. A column's type gives it an
// affinity: a text compared with a numeric column counts as the number it spells, if any.
// Texts compare ignoring letter case; Null never equals anything; in an order, Null comes
// first, then numbers (whole and real by value), then texts, then binary values (which all
// tie, being read as nothing). Yes counts as -1, as Jet stores it.
enum class Affinity { Numeric, Text, None };

Affinity AffinityOf(JetType declared);

// The key under which a value joins a value of a column of affinity `other`: two values join
// when their keys are equal. Nothing for Null. A text compared with a numeric column is taken
// as the number it spells, when it spells one.
bool JoinKey(const JetValueView& value, Affinity own, Affinity other, std::string& key);

// The key a value equals a text literal under: the same as a text's join key.
bool EqualsTextLiteral(const JetValueView& value, std::string_view literal);

// Negative, zero or positive as a sorts before, with or after b.
int CompareForOrder(const JetValueView& a, const JetValueView& b);

}  // namespace fenwara::jet
