#include "io/stream_commit.h"

#include <exception>
#include <ostream>
#include <streambuf>
#include <system_error>

#include "io/streams.h"

namespace koberlin::io {
namespace {

// Hands what an ostream writes straight to an Output. The first failure is kept and the
// stream turns bad, so that the rest of the drawing is skipped; RethrowFailure() raises it.
class OutputBuffer final : public std::streambuf {
 public:
  explicit OutputBuffer(Output& output) : output_(output) {}

  void RethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (failure_) return 0;
    try {
      output_.Write({bytes, static_cast<std::size_t>(count)});
    } catch (const StreamError&) {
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
  Output& output_;
  std::exception_ptr failure_;
};

}  // namespace

void WriteAndCommit(AtomicFile& file, const std::function<void(std::ostream&)>& write) {
  FdOutput output(file.fd(), file.name());
  OutputBuffer buffer(output);
  std::ostream stream(&buffer);
  try {
    write(stream);
  } catch (const std::system_error& e) {  // the drawing's own temporary file
    throw StreamError("cannot write to " + file.name() + ": " + e.what());
  }
  buffer.RethrowFailure();
  file.Commit();
}

}  // namespace koberlin::io
