#pragma once

#include <string>
#include <string_view>

#include "jet/jet_value.h"
#include "jet/row_snapshot.h"

namespace fenwara::jet {

// How the conversion has always compared values: as an SQL engine with Jet's column types
// would. A column's type gives it an affinity; texts compare ignoring letter case; Null never
// equals anything; in an order, Null comes first, then numbers (whole and real by value),
// then texts, then binary values (which all tie, being read as nothing).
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
