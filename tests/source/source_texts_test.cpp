/*
 * Holds the four SQL statements of the read to their exact wording, so that a changed column, join
 * or sort order shows up as a failed comparison.
 */
#include "source/source_texts.h"

#include <gtest/gtest.h>

namespace fenwara::texts {
namespace {

TEST(SourceTexts, QueriesAreTheFixedTextsPieceForPiece) {
  EXPECT_EQ(PeriodQuery(), "SELECT ValidoDa, ValidoA FROM orario");
  // Stazioni appears twice under two aliases because each train needs two names, for its origin
  // and for its destination. All joins are inner: a train without a matching row in any of these
  // tables is dropped.
  EXPECT_EQ(TrainHeadersQuery(),
            "SELECT Treni.Treno, Classifica.Descrizione, Treni.ValidoDa, Treni.ValidoA, "
            "VettoriCircola.Vettore, Treni.Origine, Treni.Destinazione, Treni.Metri, "
            "Treni.OraPartenza, Treni.OraArrivo, stazini.Nome, stazfin.Nome FROM Treni, "
            "Classifica, VettoriCircola, Stazioni AS stazini, Stazioni AS stazfin WHERE "
            "Classifica.Classifica = Treni.Classifica AND VettoriCircola.Circola = Treni.Circola "
            "AND stazini.Stazione = Treni.Origine AND stazfin.Stazione = Treni.Destinazione");
  // The station names follow StazioneDa and StazioneA, the stretch under contract, and not the
  // train's own Origine and Destinazione.
  EXPECT_EQ(ContractParametersQuery(),
            "SELECT AssociazioniDr.Treno, AssociazioniDr.ValidoDa, AssociazioniDr.ValidoA, "
            "AssociazioniDr.Origine, AssociazioniDr.Destinazione, AssociazioniDr.Metri, "
            "AssociazioniDr.OraPartenza, AssociazioniDr.OraArrivo, stazini.Nome, stazfin.Nome, "
            "AssociazioniDr.StazioneDa, AssociazioniDr.StazioneA FROM AssociazioniDr, Stazioni "
            "AS stazini, Stazioni AS stazfin WHERE AssociazioniDr.dr = 'ZQ' AND "
            "AssociazioniDr.StazioneDa = stazini.Stazione AND AssociazioniDr.StazioneA = "
            "stazfin.Stazione");
  // Progr comes last in the sorting, after the columns that identify a train, so each train's
  // transits arrive together and in ascending order.
  EXPECT_EQ(TransitsQuery(),
            "SELECT Transiti.Treno, Transiti.ValidoDa, Transiti.ValidoA, Transiti.Origine, "
            "Transiti.Destinazione, Transiti.Progr, Transiti.Stazione, Stazioni.Nome, "
            "Transiti.OraArrivo, Transiti.OraPartenza, Transiti.Metri, Transiti.TipoFermata "
            "FROM Transiti, Stazioni WHERE Stazioni.Stazione = Transiti.Stazione ORDER BY "
            "Transiti.Treno, Transiti.Origine, Transiti.Destinazione, Transiti.ValidoDa, "
            "Transiti.ValidoA, Transiti.Progr");
}

}  // namespace
}  // namespace fenwara::texts
