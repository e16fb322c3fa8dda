#include "cli/chart_file.h"

#include <exception>
#include <ostream>
#include <streambuf>
#include <system_error>

#include "io/streams.h"
#include "text/excerpt.h"

namespace koberlin::cli {
namespace {

// Hands what an ostream writes straight to an Output. The first failure is kept and the
// stream turns bad, so that the rest of the chart is skipped; RethrowFailure() raises it.
class OutputBuffer final : public std::streambuf {
 public:
  explicit OutputBuffer(io::Output& output) : output_(output) {}

  void RethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (failure_) return 0;
    try {
      output_.Write({bytes, static_cast<std::size_t>(count)});
    } catch (const io::StreamError&) {
      failure_ = std::current_exception();
      return 0;
    }
    return count;
  }

  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }

 private:
  io::Output& output_;
  std::exception_ptr failure_;
};

// An empty line reads as 0 and converts; the tooltip still names it.
std::string_view EntryLabel(const std::string& entry) {
  return entry.empty() ? std::string_view("(empty entry)") : std::string_view(entry);
}

}  // namespace

ResultTitle::ResultTitle(const run::Result& result, bool extras)
    : count_(extras ? kQuantityCount : kShownCount) {
  for (std::size_t q = 0; q < count_; ++q) lines_[q] = {kQuantities[q].label, result.texts[q]};
}

ChartFile::ChartFile(const std::string& path, const std::string& z0_text,
                     const smith::ChartOptions& options)
    : file_(path, Escaped(path)), chart_(z0_text, options) {}

void ChartFile::AddEntry(const std::string& entry, const run::Result& result, bool extras) {
  if (result.failed()) {
    chart_.AddFailure(EntryLabel(entry));
    return;
  }
  const TComplex& gamma = result.values.ReflCoeff;
  chart_.AddPoint(EntryLabel(entry), gamma.Re.ToDouble(), gamma.Im.ToDouble(),
                  ResultTitle(result, extras).lines());
}

void ChartFile::Finish() {
  io::FdOutput output(file_.fd(), file_.name());
  OutputBuffer buffer(output);
  std::ostream stream(&buffer);
  try {
    chart_.Write(stream);
  } catch (const std::system_error& e) {  // the chart's own temporary file
    throw io::StreamError("cannot write to " + file_.name() + ": " + e.what());
  }
  buffer.RethrowFailure();
  file_.Commit();
}

}  // namespace koberlin::cli
