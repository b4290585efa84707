#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The summary sheet: a header line, then one tab-separated row per train.
namespace fenwara::record {

inline constexpr std::string_view kFoglioRiepilogoFile = "FoglioRiepilogo.TXT";

// The columns every sheet has; one column per month of the period follows them.
enum SummaryColumn : std::size_t {
  kNro,
  kTreno1,
  kTreno2,
  kTreno3,
  kClassifica,
  kContratto,
  kRelazione,
  kOrarioP,
  kOrarioA,
  kInizio,
  kFine,
  kOraInizio,
  kOraFine,
  kKm,
  kDurata,
  kKmContr,
  kDurataContr,
  kGiorni,
  kKmTot,
  kDurataTot,
  kPeriodo,
  kFirstMonth
};

// Their names in the header line, in that order.
inline constexpr std::array<std::string_view, kFirstMonth> kSummaryColumns = {
    "NRO",      "TRENO1",    "TRENO2",        "TRENO3", "CLASSIFICA", "CONTRATTO",   "RELAZIONE",
    "ORARIO_P", "ORARIO_A",  "INIZIO",        "FINE",   "ORA_INIZIO", "ORA_FINE",    "KM",
    "DURATA",   "KM CONTR.", "DURATA CONTR.", "GIORNI", "KM TOT.",    "DURATA TOT.", "PERIODO"};

}  // namespace fenwara::record
