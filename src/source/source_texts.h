#pragma once

#include <string>
#include <string_view>

#include "jet/statement_plan.h"

// The reading's own texts (stage titles and SQL texts) as code page 1252 bytes, and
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

}  // namespace fenwara::texts
