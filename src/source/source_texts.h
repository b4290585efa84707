#pragma once

#include <string>
#include <string_view>

// The reading's own texts (status texts, messages, SQL texts) as code page 1252 bytes.
namespace fenwara::texts {

std::string PeriodStatus();
std::string TrainHeadersStatus();
std::string ContractParametersStatus();
std::string TransitsStatus();

std::string PeriodQuery();
std::string TrainHeadersQuery();
std::string ContractParametersQuery();
std::string TransitsQuery();

std::string OpenFailed(std::string_view description);
std::string CloseFailed(std::string_view description);
std::string SqlSyntaxError(std::string_view sql, std::string_view description);
std::string SelectFailed(std::string_view sql, std::string_view description);
std::string NextRowFailed(std::string_view sql, std::string_view description);
std::string MoveFirstFailed(std::string_view description);
std::string FieldReadFailed(int column, std::string_view sql, std::string_view description);

enum class FieldProblem { NotLong, NotChar, NotDate, TextTooLong, ControlCharacter };
std::string FieldRejected(int column, FieldProblem problem, std::string_view sql);

}  // namespace fenwara::texts
