#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "model/timetable.h"

namespace fenwara::output {

// Where a train's records are put as they are formatted: one after the other, each followed by
// its CR LF, so that a run of them goes to the file in one piece, as it is.
class CRecordSink {
 public:
  void Add(std::string_view record) {
    AddFormatted([record](std::string& out) { out += record; });
  }
  // Adds the record that append(text) appends to the text, formatted in place. When append
  // throws, the sink holds the records before it alone.
  template <typename AppendRecord>
  void AddFormatted(AppendRecord append) {
    append(m_text);
    m_ends.push_back(m_text.size());
    m_text += kLineEnd;
    if (m_ends.size() == 1 && m_expected > 1) {
      // The records of a file are about equally long: room for all of them at once.
      m_text.reserve(m_text.size() * m_expected + m_text.size() / 2);
      m_ends.reserve(m_expected);
    }
  }
  // About how many records will be added: room is made for them when the first one comes.
  void Expect(std::size_t records) { m_expected = records; }
  std::size_t Count() const { return m_ends.size(); }
  // The record alone.
  std::string_view Record(std::size_t n) const {
    return std::string_view(m_text).substr(Start(n), m_ends[n] - Start(n));
  }
  // Records [from, to), each with its CR LF.
  std::string_view Lines(std::size_t from, std::size_t to) const {
    return from == to ? std::string_view()
                      : std::string_view(m_text).substr(
                            Start(from), m_ends[to - 1] + kLineEnd.size() - Start(from));
  }

 private:
  static constexpr std::string_view kLineEnd = "\r\n";

  std::size_t Start(std::size_t n) const { return n == 0 ? 0 : m_ends[n - 1] + kLineEnd.size(); }

  std::string m_text;
  std::vector<std::size_t> m_ends;
  std::size_t m_expected = 0;
};

// Formats the records of a train, numbered seq, into the sink: one record per item, in order.
// A value that does not fit its field throws FieldOverflow after the records before it.
using TrainFormatter = std::function<void(const CTrain& train, std::size_t seq, CRecordSink&)>;

// The records of a run of trains [firstTrain, endTrain), formatted before they are written, and
// where formatting stopped early: the train, and the field its value did not fit.
struct FormattedTrains {
  std::size_t firstTrain = 0;
  std::size_t endTrain = 0;
  CRecordSink records;
  std::optional<std::size_t> stoppedAt;
  std::string refusedField;
  // What else stopped the formatting (no memory left), thrown again when the run is taken.
  std::exception_ptr unexpected;
};

// The records of a writer's trains, formatted a run of trains at a time on a second thread while
// this one writes, in order, what is formatted: formatting is most of a large writer's work.
// When the next run to write is not formatted yet and no one is at it, this thread formats it
// itself, so neither thread waits for the other while there is work. The second thread keeps
// at most a few runs ahead of the writing, so memory stays bounded.
class CFormatAhead {
 public:
  // itemsPerTrain: the number of records of each train, which runs of about itemsPerRun records
  // are cut from; formatsTrain(train index) says whether a train has records at all.
  CFormatAhead(const CTimetable& timetable, const std::vector<std::size_t>& itemsPerTrain,
               std::size_t itemsPerRun, std::function<bool(std::size_t)> formatsTrain,
               TrainFormatter format);
  ~CFormatAhead();
  CFormatAhead(const CFormatAhead&) = delete;
  CFormatAhead& operator=(const CFormatAhead&) = delete;

  std::size_t RunCount() const { return m_runEnds.size(); }
  // The formatted run, taken in order: 0, 1, 2, ... Whatever but a refused value stopped its
  // formatting is thrown here, on the writer's thread.
  FormattedTrains Take(std::size_t run);

 private:
  FormattedTrains Format(std::size_t run) const;
  void Work();

  const CTimetable& m_timetable;
  std::vector<std::size_t> m_runEnds;
  std::vector<std::size_t> m_runItems;
  std::function<bool(std::size_t)> m_formatsTrain;
  TrainFormatter m_format;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::map<std::size_t, FormattedTrains> m_ready;
  std::size_t m_taken = 0;      // runs taken so far
  std::size_t m_unclaimed = 0;  // the first run no thread has begun to format
  bool m_stop = false;
  std::thread m_thread;
};

// Cuts the trains into runs of about itemsPerRun items each (a train is never cut).
std::vector<std::size_t> RunEnds(const std::vector<std::size_t>& itemsPerTrain,
                                 std::size_t itemsPerRun);

}  // namespace fenwara::output
