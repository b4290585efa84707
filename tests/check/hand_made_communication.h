/*
 * Supplies tests with input on disk: a set of file names with their text lines, and a temporary
 * folder to write them into. A test creates the ScratchFolder first, passes its Path() to Write,
 * and keeps the object alive while the files are read, because its destructor removes the folder
 * with its contents. The lines sit in a public member, so a test can alter a record before writing
 * it.
 */
#pragma once

// A small communication written by hand from the record layouts: period 30 January to
// 2 February 2020; train 0 (number 3456, contracted, three transits, two running days), train 1
// left out, train 2 (number 77, not contracted, one transit, one running day).

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fenwara::check::testing {

// Pads a text to its fixed column width, so the count must change with the text: "Valle" with 35
// spaces and "Collina" with 33 both fill 40 characters.
inline std::string Spaces(std::size_t count) {
  return std::string(count, ' ');
}

// The same facts recur in several files, so changing one record can call for matching changes
// elsewhere. For train 0, 00010000 and 0035 in RT_HDORA.TXT appear in the summary as 10,000 and
// 35m; its two RT_PERIOD.TXT records give 2 under GIORNI, hence the totals 20,000 and 1h 10m.
struct HandMadeCommunication {
  // Lines are held without their line ends. RT_DTORA_TULMA.TXT repeats the four records of
  // RT_DTORA.TXT and adds 7 + 6 + 6 characters to each, so the two must be edited together.
  // FoglioRiepilogo.TXT is tab-separated with 23 columns in the header and both rows, so an empty
  // value still needs its tab. Its row for train 2 reads MONTE ALTO / Valle, the orientation of
  // train 0, although RT_HDORA.TXT has Valle / MONTE ALTO for train 2.
  std::map<std::string, std::vector<std::string>> files = {
      {"RT_PROTO.TXT",
       {"0163"
        "20200125"
        "000001"
        "20200130"
        "20200202"
        "Rotalnet Lendra" +
        Spaces(25)}},
      {"RT_CADEN.TXT",
       {"0163"
        "UNICA" +
        Spaces(5) + "Cadenza Unificata" + Spaces(43)}},
      {"RT_CALEN.TXT",
       {"0163"
        "20200130" +
            Spaces(20) + "UNICA" + Spaces(5),
        "0163"
        "20200131" +
            Spaces(20) + "UNICA" + Spaces(5),
        "0163"
        "20200201" +
            Spaces(20) + "UNICA" + Spaces(5),
        "0163"
        "20200202" +
            Spaces(20) + "UNICA" + Spaces(5)}},
      {"RT_HDORA.TXT",
       {"0163"
        "000000"
        "03456" +
            Spaces(15) + Spaces(10) +
            "0001"
            "0000"
            "00012345"
            "0040"
            "00010000"
            "0035"
            "Regionale "
            " " +
            Spaces(20) +
            "000000"
            "MONTE ALTO / Valle" +
            Spaces(102),
        "0163"
        "000002"
        "00077" +
            Spaces(15) + Spaces(10) +
            "0000"
            "0000"
            "00000500"
            "0061"
            "00000000"
            "0000"
            "Merci" +
            Spaces(5) + " " + Spaces(20) +
            "000000"
            "Valle / MONTE ALTO" +
            Spaces(102)}},
      {"RT_DTORA.TXT",
       {"0163"
        "000000"
        "0000"
        "S1" +
            Spaces(8) + "000000" + Spaces(10) + "MONTE ALTO" + Spaces(30) + Spaces(40) +
            "00000000"
            "9999"
            "0805"
            "100",
        "0163"
        "000000"
        "0001"
        "S2" +
            Spaces(8) + "000000" + Spaces(10) + "Collina" + Spaces(33) + Spaces(40) +
            "00005000"
            "0820"
            "0821"
            "001",
        "0163"
        "000000"
        "0002"
        "S3" +
            Spaces(8) + "000000" + Spaces(10) + "Valle" + Spaces(35) + Spaces(40) +
            "00012345"
            "0845"
            "9999"
            "000",
        "0163"
        "000002"
        "0000"
        "S3" +
            Spaces(8) + "000000" + Spaces(10) + "Valle" + Spaces(35) + Spaces(40) +
            "00000000"
            "9999"
            "9999"
            "000"}},
      {"RT_DTORA_TULMA.TXT",
       {"0163"
        "000000"
        "0000"
        "S1" +
            Spaces(8) + "000000" + Spaces(10) + "MONTE ALTO" + Spaces(30) + Spaces(40) +
            "00000000"
            "9999"
            "0805"
            "100"
            "--xxx--"
            "    --"
            "  3456",
        "0163"
        "000000"
        "0001"
        "S2" +
            Spaces(8) + "000000" + Spaces(10) + "Collina" + Spaces(33) + Spaces(40) +
            "00005000"
            "0820"
            "0821"
            "001"
            " Lendra"
            "  3456"
            "  3456",
        "0163"
        "000000"
        "0002"
        "S3" +
            Spaces(8) + "000000" + Spaces(10) + "Valle" + Spaces(35) + Spaces(40) +
            "00012345"
            "0845"
            "9999"
            "000"
            " Lendra"
            "  3456"
            "    --",
        "0163"
        "000002"
        "0000"
        "S3" +
            Spaces(8) + "000000" + Spaces(10) + "Valle" + Spaces(35) + Spaces(40) +
            "00000000"
            "9999"
            "9999"
            "000"
            "--xxx--"
            "    --"
            "    --"}},
      {"RT_PERIOD.TXT",
       {"0163"
        "000000"
        "UNICA" +
            Spaces(5) +
            "20200131"
            "20200131"
            "0",
        "0163"
        "000000"
        "UNICA" +
            Spaces(5) +
            "20200201"
            "20200201"
            "0",
        "0163"
        "000002"
        "UNICA" +
            Spaces(5) +
            "20200130"
            "20200130"
            "0"}},
      {"FoglioRiepilogo.TXT",
       {"NRO\tTRENO1\tTRENO2\tTRENO3\tCLASSIFICA\tCONTRATTO\tRELAZIONE\tORARIO_P\tORARIO_A\t"
        "INIZIO\tFINE\tORA_INIZIO\tORA_FINE\tKM\tDURATA\tKM CONTR.\tDURATA CONTR.\tGIORNI\t"
        "KM TOT.\tDURATA TOT.\tPERIODO\tGen20\tFeb20",
        "0\t3456\t\t\tRegionale\tRegione Lendra\tMONTE ALTO / Valle\t8:05\t8:45\tCollina\tValle\t"
        "8:21\t8:45\t12,345\t40m\t10,000\t35m\t2\t20,000\t1h 10m\t31/01/2020 - 01/02/2020\t1\t1",
        "2\t77\t\t\tMerci\tN.C.\tMONTE ALTO / Valle\t8:50\t8:50\t\t\t\t\t0,500\t1h 01m\t0\t\t1\t0\t"
        "\t30/01/2020\t1\t0"}}};

  // Writes every file with CR LF line ends.
  void Write(const std::filesystem::path& folder) const {
    for (const auto& [name, lines] : files) {
      // The folder must already exist, since opening a stream creates a file but no directory.
      // Binary mode keeps the CR LF written below from being translated, and a file already there
      // is replaced.
      std::ofstream out(folder / name, std::ios::binary);
      for (const std::string& line : lines) {
        out << line << "\r\n";
      }
    }
  }
};

// A fresh folder under the temporary folder, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fenwara-check-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so pattern must be
    // writable and afterwards holds the real name. On failure m_path stays empty.
    if (mkdtemp(pattern.data()) != nullptr) {
      m_path = pattern;
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal through its argument instead of throwing,
    // which would end the program from a destructor. An empty m_path matches nothing to remove.
    std::filesystem::remove_all(m_path, ignored);
  }
  // One object owns the folder: with a copy, whichever was destroyed first would delete the files
  // the other still uses.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace fenwara::check::testing
