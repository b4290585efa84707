/*
 * Pins the two texts made from the rows a conversion leaves out: a warning grouped by cause and
 * shortened for reading, and a complete tab-separated list. Both start from the same kind of rows,
 * each a cause, a train and the value without a match.
 */
#include "cli/left_out_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "text/cp1252.h"

namespace fenwara::cli {
namespace {

using text::Cp1252FromUtf8;
using C = LeftOutCause;

// Seven transits of one cause: five shown, two counted; every cause keeps its place whatever
// order the rows came in; a Null key, a long damaged value and control characters are shown
// without breaking a line.
TEST(LeftOutTexts, TheWarningCountsEachCauseAndShowsItsFirstRows) {
  LeftOutRows rows;
  for (int progr = 1; progr <= 7; ++progr) {
    rows.push_back({C::TransitStation, "2301", "Z" + std::to_string(progr)});
  }
  // An empty value is shown as (vuoto), without the quotation marks that enclose a real one.
  rows.push_back({C::TrainDestination, "10", ""});
  rows.push_back({C::ContractStation, "", "A\tB\nC"});
  // Ten characters too long for the warning, which cuts the value after 40 and adds an ellipsis.
  rows.push_back({C::TransitTrain, "77", std::string(50, 'x')});
  // Added last but expected first, since the origin's block comes before the others.
  rows.push_back({C::TrainOrigin, "12", "ZZ"});
  // The total of 11 is seven transits of one cause plus four single rows. The expected text is
  // converted because the literals are UTF-8 and the warning is Windows-1252.
  EXPECT_EQ(
      LeftOutWarning(rows, false),
      Cp1252FromUtf8("righe della banca dati lasciate fuori dalla comunicazione perché una loro "
                     "chiave non trova corrispondenza: 11\n"
                     "treni con la stazione di origine assente da Stazioni: 1\n"
                     "  treno 12, origine «ZZ»\n"
                     "treni con la stazione di destinazione assente da Stazioni: 1\n"
                     "  treno 10, destinazione (vuoto)\n"
                     "parametri contrattuali con una stazione assente da Stazioni: 1\n"
                     "  treno (vuoto), stazione «A?B?C»\n"
                     "transiti con la stazione assente da Stazioni: 7\n"
                     "  treno 2301, stazione «Z1»\n"
                     "  treno 2301, stazione «Z2»\n"
                     "  treno 2301, stazione «Z3»\n"
                     "  treno 2301, stazione «Z4»\n"
                     "  treno 2301, stazione «Z5»\n"
                     "  … e altre 2 righe\n"
                     "transiti di un treno assente dall'orario: 1\n"
                     "  treno 77, stazione «" +
                     std::string(40, 'x') +
                     "…»\n"
                     "l'elenco completo si ottiene con --excluded FILE"));
  // The flag picks the closing line: true says the list is in the file given, false tells how to
  // get it.
  EXPECT_EQ(LeftOutWarning({{C::TrainRunningDays, "2303", "9"}}, true),
            Cp1252FromUtf8("righe della banca dati lasciate fuori dalla comunicazione perché una "
                           "loro chiave non trova corrispondenza: 1\n"
                           "treni con il vettore di circolazione assente da VettoriCircola: 1\n"
                           "  treno 2303, vettore «9»\n"
                           "l'elenco completo è nel file indicato con --excluded"));
}

// The list keeps every row whole, in the order met, one line each.
TEST(LeftOutTexts, TheListHasOneLinePerRowWithItsCause) {
  const LeftOutRows rows = {
      {C::TrainCategory, "2302", "XX"},     {C::TrainRunningDays, "2303", "9"},
      {C::TrainOrigin, "2304", "ZZ"},       {C::TrainDestination, "2305", ""},
      {C::ContractStation, "2301", "Q\tR"}, {C::ContractTrain, "4444", "MI"},
      {C::TransitStation, "2301", "\xc8Z"}, {C::TransitTrain, "", std::string(50, 'x')},
  };
  // A tab inside a value would add a column, so it becomes a question mark. The byte 0xC8 is
  // already Windows-1252 and passes unchanged, so nothing is converted here. Empty fields stay
  // empty, without (vuoto).
  EXPECT_EQ(LeftOutList(rows),
            "CAUSA\tTRENO\tVALORE\n"
            "classifica\t2302\tXX\n"
            "vettore\t2303\t9\n"
            "origine\t2304\tZZ\n"
            "destinazione\t2305\t\n"
            "contratto-stazione\t2301\tQ?R\n"
            "contratto-treno\t4444\tMI\n"
            "transito-stazione\t2301\t\xc8Z\n"
            "transito-treno\t\t" +
                std::string(50, 'x') + "\n");
  // No rows still give the header line.
  EXPECT_EQ(LeftOutList({}), "CAUSA\tTRENO\tVALORE\n");
}

}  // namespace
}  // namespace fenwara::cli
