#pragma once

#include <string>
#include <string_view>

#include "jet/statement_plan.h"

// The reading's own texts (status texts, messages, SQL texts) as code page 1252 bytes, and
// the plans of the SQL texts.
namespace fenwara::texts {

std::string PeriodStatus();
std::string TrainHeadersStatus();
std::string ContractParametersStatus();
std::string TransitsStatus();

std::string PeriodQuery();
std::string TrainHeadersQuery();
std::string ContractParametersQuery();
std::string TransitsQuery();

// The four statements as the engine runs them, each with its SQL text.
const jet::CStatementPlan& PeriodPlan();
const jet::CStatementPlan& TrainHeadersPlan();
const jet::CStatementPlan& ContractParametersPlan();
const jet::CStatementPlan& TransitsPlan();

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
