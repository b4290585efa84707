/*
 * Produces a synthetic railway timetable from a seed and sends it table by table to a sink.
 * Periods, categories, stations and running-day patterns come first; then all trains are built in
 * memory, and the train, contract and transit tables are derived from that one list, so their keys
 * agree. One random generator serves the whole run, which makes the order of draws part of the
 * result: adding or moving a draw changes the data that follows. The sink implemented here
 * collects the tables as a JSON description, and needs BeginTable before the rows of a table.
 */
#include "tavir_generator.h"

#include <algorithm>
#include <array>
#include <random>
#include <string_view>

#include "jet_date.h"

namespace fenwara::jetwrite {
namespace {

using nlohmann::json;

// Places of Lendra; larger networks add a quarter to each name.
constexpr std::array<std::string_view, 40> kPlaces = {"Lèndra Centrale",
                                                      "Città di Valmòra",
                                                      "Borgo Sèvio",
                                                      "Pontelùce",
                                                      "San Dàrio",
                                                      "Castèl Ròvere",
                                                      "Acquaviva Lendrese",
                                                      "Mèrcole",
                                                      "Fiumàra",
                                                      "Colle Sant'Ilàrio",
                                                      "Pièvetorta",
                                                      "Vìllanova Alta",
                                                      "Rocca Ardènte",
                                                      "Portosàle",
                                                      "Campòlieto",
                                                      "Sèrravalle",
                                                      "Torrenèra",
                                                      "Santa Lùcia",
                                                      "Bosco Chiùso",
                                                      "Mària di Lèndra",
                                                      "Cervàra",
                                                      "Òlmeto",
                                                      "Grottàzza",
                                                      "Pràtolungo",
                                                      "Lagoscùro",
                                                      "Vàlle Fònda",
                                                      "Montebèllo Lendrese",
                                                      "Sàlice",
                                                      "Castagnèto",
                                                      "Ripabiànca",
                                                      "Fontanèlle",
                                                      "Chièsanuova",
                                                      "Marìna di Valmòra",
                                                      "Pòggio Rènzo",
                                                      "Terràlba",
                                                      "Càsale Sèvio",
                                                      "Ponte Àrco",
                                                      "Sant'Èlia",
                                                      "Quèrceto",
                                                      "Àrsoli Lendrese"};
constexpr std::array<std::string_view, 8> kQuarters = {"Scalo", "Nòrd", "Sud",   "Pòrto",
                                                       "Bàssa", "Alta", "Borgo", "Città"};

struct Category {
  std::string_view code;
  std::string_view description;
};
// "Regionale" and "REGIONALE" differ only in letter case.
constexpr std::array<Category, 7> kCategories = {{{"REG", "Regionale"},
                                                  {"RV", "Regionale Veloce"},
                                                  {"IR", "Interregionale"},
                                                  {"RGL", "REGIONALE"},
                                                  {"MRC", "Merci"},
                                                  {"SRV", "Servizio"},
                                                  {"BUS", "Autobus sostitutivo"}}};
// Matched to kCategories by index. The weights add up to 100, so each one reads as a percentage.
constexpr std::array<int, 7> kCategoryWeights = {50, 15, 10, 8, 8, 5, 4};

// The running-day patterns, by weekday of each day (2019-12-15 is a Sunday).
enum class Pattern { kDaily, kWorkdays, kSaturdays, kHolidays, kSchoolDays, kEveryOtherDay };
// Must equal the number of Pattern enumerators, since 0 up to this count is cast to Pattern and
// trains draw their circulation number from the same range.
constexpr int kPatternCount = 6;

// The standard fixes the output of mt19937_64 but not that of its distributions, so numbers are
// reduced with a plain modulo to give the same data for a seed with any standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  // Yields 0 to bound - 1. The bound must be positive, as zero would divide by zero.
  int Below(int bound) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(bound)); }
  // Both ends are included: Between(3, 12) can return 3 as well as 12.
  int Between(int low, int high) { return low + Below(high - low + 1); }
  int Weighted(const std::array<int, 7>& weights) {
    int total = 0;
    for (int weight : weights) {
      total += weight;
    }
    // Walks the weights, taking each off the pick until it falls inside one. With 50, 15, 10 and a
    // pick of 67, 17 and then 2 remain, and 2 < 10 selects index 2.
    int pick = Below(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
      if (pick < weights[i]) {
        return static_cast<int>(i);
      }
      pick -= weights[i];
    }
    // Not reached with positive weights, because the pick is below their total.
    return 0;
  }

 private:
  std::mt19937_64 engine_;
};

// Codes count from one and are padded to four digits: index 0 gives LN0001. Larger numbers simply
// grow, so index 12344 gives LN12345.
std::string StationCode(int index) {
  std::string digits = std::to_string(index + 1);
  return "LN" + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

// Keeps names distinct as the index grows: 0 to 39 use the bare place, and each further round of
// 40 adds the next quarter. Once the eight quarters are used up a number follows, so index 360 is
// round 9 and becomes "Lèndra Centrale Scalo 2".
std::string StationName(int index) {
  const auto place = static_cast<std::size_t>(index) % kPlaces.size();
  const auto round = static_cast<std::size_t>(index) / kPlaces.size();
  std::string name(kPlaces[place]);
  if (round > 0) {
    name += " " + std::string(kQuarters[(round - 1) % kQuarters.size()]);
    if (round > kQuarters.size()) {
      name += " " + std::to_string((round - 1) / kQuarters.size() + 1);
    }
  }
  return name;
}

// Returns one character per day of the period, '1' when the train runs and '0' when it does not;
// position 0 is the first day.
std::string Vector(Pattern pattern, int days) {
  std::string vector;
  for (int day = 0; day < days; ++day) {
    // Holds only because the period starts on a Sunday; another start date in GenerateTavir would
    // need an offset here.
    const int weekday = day % 7;  // 0 = Sunday
    bool runs = true;
    switch (pattern) {
      case Pattern::kDaily:
        break;
      case Pattern::kWorkdays:
        // Saturday counts as a workday here; only Sunday is left out.
        runs = weekday != 0;
        break;
      case Pattern::kSaturdays:
        runs = weekday == 6;
        break;
      case Pattern::kHolidays:
        runs = weekday == 0;
        break;
      case Pattern::kSchoolDays:
        // Monday to Friday, without days 10 to 22, which are 2019-12-25 to 2020-01-06 counted from
        // the first day.
        runs = weekday != 0 && weekday != 6 && (day < 10 || day > 22);
        break;
      case Pattern::kEveryOtherDay:
        runs = day % 2 == 0;
        break;
    }
    vector += runs ? '1' : '0';
  }
  return vector;
}

// Subtracting 25569 turns the day count into days since 1970-01-01, and adding 719468 moves the
// origin to 1 March of year 0. Day 43814 gives z = 737713, era 5, doe 7228, yoe 19, doy 289 and mp
// 9, hence 2019-12-15. A fraction of a day is dropped by the cast.
std::string DateText(double days) {
  // Back from a day count to YYYY-MM-DD through the civil calendar (H. Hinnant's civil_from_days).
  const auto z = static_cast<long long>(days) - 25569 + 719468;
  // An era is 400 years, or 146097 days. The adjustment for negative z makes the division round
  // down instead of toward zero.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are counted from March, which puts the leap day at the end of the counting year. That
  // is why January and February, mp 10 and 11, add one to the year below.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned day = doy - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = static_cast<long long>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u", year, month, day);
  return text;
}

// Times are seconds from midnight and are not wrapped, so a late train can pass 86400. Metres are
// counted from the train's first stop.
struct Stop {
  int station;
  int arrival;
  int departure;
  int metres;
  std::string type;
};

}  // namespace

void GenerateTavir(const TavirOptions& options, TableSink& sink) {
  Random random(options.seed);
  const double first_day = *JetDaysFromText("2019-12-15");
  // The period includes both ends, so 364 days end 363 days after the first.
  const double last_day = first_day + options.period_days - 1;
  const std::string period_start = DateText(first_day);
  const std::string period_end = DateText(last_day);
  // The floor of 40 keeps the range for a line's start positive even for a handful of trains; 1000
  // trains give 100 stations.
  const int station_count = std::max(40, options.trains / 10);

  sink.BeginTable("orario", {{"ValidoDa", "datetime"}, {"ValidoA", "datetime"}});
  // A braced list of plain values becomes a JSON array, with the values in the order of the
  // columns just declared.
  sink.AddRow({period_start, period_end});

  sink.BeginTable("Classifica", {{"Classifica", "text", 10}, {"Descrizione", "text", 64}});
  for (const Category& category : kCategories) {
    sink.AddRow({category.code, category.description});
  }

  sink.BeginTable("Stazioni", {{"Stazione", "text", 10}, {"Nome", "text", 64}});
  for (int i = 0; i < station_count; ++i) {
    sink.AddRow({StationCode(i), StationName(i)});
  }

  sink.BeginTable("VettoriCircola", {{"Circola", "long"}, {"Vettore", "memo"}});
  for (int pattern = 0; pattern < kPatternCount; ++pattern) {
    // The key is the enumerator plus one, the same numbering that make_train uses for a train's
    // circulation.
    sink.AddRow({pattern + 1, Vector(static_cast<Pattern>(pattern), options.period_days)});
  }

  // Lines: runs of consecutive stations; a train covers part of one line in one direction.
  struct Train {
    int number;
    std::string category;
    std::string valid_from;
    std::string valid_to;
    int circulation;
    std::vector<Stop> stops;
  };
  // Draws from the shared generator, so trains must be built in index order to be reproducible.
  const auto make_train = [&](int index) {
    Train train;
    // Each index owns two numbers, which keeps train numbers unique and rising: index 3 gives 2006
    // or 2007.
    train.number = 2000 + index * 2 + random.Below(2);
    train.category =
        std::string(kCategories[static_cast<std::size_t>(random.Weighted(kCategoryWeights))].code);
    // About one train in ten is valid for only part of the period. The draws below need a period
    // of at least 14 days, or the range starting at 7 would be empty.
    const bool partial = random.Below(10) == 0;
    const int from = partial ? random.Below(options.period_days / 2) : 0;
    train.valid_from = DateText(first_day + from);
    // The end stays inside the period: with 364 days the start offset is at most 181 and the span
    // at most 182, which together reach day 363, the last one.
    train.valid_to = partial
                         ? DateText(first_day + from + random.Between(7, options.period_days / 2))
                         : period_end;
    train.circulation = random.Below(kPatternCount) + 1;
    // Leaves at least seven stations from the start onward, so the minimum length of three always
    // fits. With 40 stations the highest start is 33, and a length of up to 7 ends at station 39.
    const int line_start = random.Below(station_count - 6);
    const int length = random.Between(3, std::min(28, station_count - line_start));
    const bool backwards = random.Below(2) == 1;
    int clock = random.Between(5 * 3600, 22 * 3600);
    int metres = 0;
    for (int k = 0; k < length; ++k) {
      // Backwards walks the same stretch from its far end: start 10 and length 5 give 14, 13, 12,
      // 11, 10.
      const int station = backwards ? line_start + length - 1 - k : line_start + k;
      Stop stop{station, clock, clock, metres, "F"};
      // Only inner stops are varied; the first and last keep type "F" and equal times. A quarter
      // of the inner stops become "T", a twentieth of the rest get an empty type, and both keep
      // arrival equal to departure. The others wait one to three minutes.
      if (k > 0 && k + 1 < length && random.Below(4) == 0) {
        stop.type = "T";
      } else if (k > 0 && k + 1 < length && random.Below(20) == 0) {
        stop.type = "";
      } else if (k > 0 && k + 1 < length) {
        stop.departure += 60 * random.Between(1, 3);
      }
      train.stops.push_back(stop);
      // Advanced after the stop is stored, so the first stop has 0 metres and the last one holds
      // the length of the route. The draws after the last stop go unused but still move the
      // generator on.
      clock = stop.departure + 60 * random.Between(3, 12);
      metres += 1000 * random.Between(2, 15) + random.Below(1000);
    }
    return train;
  };

  // All trains are complete before the first of the three loops below, which draw further random
  // numbers of their own.
  std::vector<Train> trains;
  trains.reserve(static_cast<std::size_t>(options.trains));
  for (int i = 0; i < options.trains; ++i) {
    trains.push_back(make_train(i));
  }

  sink.BeginTable("Treni", {{"Treno", "long"},
                            {"Classifica", "text", 10},
                            {"ValidoDa", "datetime"},
                            {"ValidoA", "datetime"},
                            {"Circola", "long"},
                            {"Origine", "text", 10},
                            {"Destinazione", "text", 10},
                            {"Metri", "long"},
                            {"OraPartenza", "long"},
                            {"OraArrivo", "long"}});
  for (const Train& train : trains) {
    const Stop& first = train.stops.front();
    const Stop& last = train.stops.back();
    sink.AddRow({train.number, train.category, train.valid_from, train.valid_to, train.circulation,
                 StationCode(first.station), StationCode(last.station), last.metres,
                 first.departure, last.arrival});
  }

  sink.BeginTable("AssociazioniDr", {{"dr", "text", 4},
                                     {"Treno", "long"},
                                     {"ValidoDa", "datetime"},
                                     {"ValidoA", "datetime"},
                                     {"Origine", "text", 10},
                                     {"Destinazione", "text", 10},
                                     {"Metri", "long"},
                                     {"OraPartenza", "long"},
                                     {"OraArrivo", "long"},
                                     {"StazioneDa", "text", 10},
                                     {"StazioneA", "text", 10}});
  for (const Train& train : trains) {
    // Roughly a tenth of the trains get no row in this table, though they still appear in the
    // other two.
    if (random.Below(10) == 0) {
      continue;  // no contract
    }
    const std::string dr = random.Below(12) == 0 ? "KX" : "ZQ";
    // Most contracts run end to end; some only over an inner stretch of the route.
    std::size_t from = 0;
    std::size_t to = train.stops.size() - 1;
    // With more than three stops the two inner ends stay distinct: four stops give positions 1 and
    // 2.
    if (train.stops.size() > 3 && random.Below(5) == 0) {
      from = 1;
      to = train.stops.size() - 2;
    }
    const Stop& first = train.stops.front();
    const Stop& last = train.stops.back();
    // Origin and destination stay those of the whole route, as in the other train tables, while
    // distance, times and the last two stations describe the contracted stretch. Metres are a
    // difference because stops count from the route's start.
    sink.AddRow({dr, train.number, train.valid_from, train.valid_to, StationCode(first.station),
                 StationCode(last.station), train.stops[to].metres - train.stops[from].metres,
                 train.stops[from].departure, train.stops[to].arrival,
                 StationCode(train.stops[from].station), StationCode(train.stops[to].station)});
  }

  sink.BeginTable("Transiti", {{"Treno", "long"},
                               {"ValidoDa", "datetime"},
                               {"ValidoA", "datetime"},
                               {"Origine", "text", 10},
                               {"Destinazione", "text", 10},
                               {"Progr", "long"},
                               {"Stazione", "text", 10},
                               {"OraArrivo", "long"},
                               {"OraPartenza", "long"},
                               {"Metri", "long"},
                               {"TipoFermata", "text", 2}});
  for (const Train& train : trains) {
    std::vector<std::size_t> order(train.stops.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
      order[k] = k;
    }
    // Some trains' transits are stored out of Progr order, as edits leave them.
    if (random.Below(4) == 0) {
      // The shift is between 1 and size - 1, so the order really changes. Five stops shifted by 2
      // are stored as Progr 3, 4, 5, 1, 2.
      std::rotate(order.begin(),
                  order.begin() + 1 + random.Below(static_cast<int>(order.size()) - 1),
                  order.end());
    }
    const std::string origin = StationCode(train.stops.front().station);
    const std::string destination = StationCode(train.stops.back().station);
    for (std::size_t k : order) {
      const Stop& stop = train.stops[k];
      // Progr comes from the stop's place on the route, not from the order of storage, so sorting
      // by it restores the route.
      sink.AddRow({train.number, train.valid_from, train.valid_to, origin, destination,
                   static_cast<int>(k) + 1, StationCode(stop.station), stop.arrival, stop.departure,
                   stop.metres, stop.type});
    }
  }
}

// Opens a table with an empty row list; it becomes the target of AddRow until the next BeginTable.
void DescriptionSink::BeginTable(const std::string& name,
                                 const std::vector<ColumnDefinition>& columns) {
  json column_list = json::array();
  for (const ColumnDefinition& column : columns) {
    json entry = {{"name", column.name}, {"type", column.type}};
    // Only text columns carry a size; for other types the key is left out of the description.
    if (column.type == "text") {
      entry["size"] = column.size;
    }
    column_list.push_back(entry);
  }
  tables_.push_back({{"name", name}, {"columns", column_list}, {"rows", json::array()}});
}

// Needs an earlier BeginTable, since back() on an empty list is undefined. The row is not compared
// with the columns.
void DescriptionSink::AddRow(const json& row) {
  tables_.back()["rows"].push_back(row);
}

// Builds a fresh object from the tables gathered so far, so the sink can go on collecting
// afterwards.
json DescriptionSink::Description() const {
  return {{"format", "jet4"}, {"tables", tables_}};
}

}  // namespace fenwara::jetwrite
