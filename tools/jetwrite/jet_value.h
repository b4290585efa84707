#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "jet_column.h"
#include "jet_format.h"
#include "little_endian.h"

// Turns one JSON value of the description into the bytes its column stores.
namespace fenwara::jetwrite {

struct EncodedValue {
  bool present = false;  // false for Null; for a boolean column, the value itself
  Bytes bytes;           // fixed columns: exactly the column size; variable: the stored data
};

// Stores a memo's data and returns the memo field that points to it.
using MemoStorer = std::function<Bytes(const Bytes& data)>;

// Throws Error prefixed with `context` (table, row and column) when the value does not fit.
EncodedValue EncodeValue(const JetFormat& format, const Column& column, const nlohmann::json& value,
                         const MemoStorer& store_memo, const std::string& context);

}  // namespace fenwara::jetwrite
