#pragma once
// An output stream whose every finished line is handed to the page's script,
// so the trace and the dumps reach `window.mandapTrace` line by line, in the
// same words the desktop writes to standard output.

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>

namespace web {

class LineBuffer : public std::streambuf {
  public:
    explicit LineBuffer(std::function<void(const std::string&)> onLine)
        : onLine_(std::move(onLine)) {}

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

  private:
    void put(char c);

    std::function<void(const std::string&)> onLine_;
    std::string line_;
};

class LineStream : public std::ostream {
  public:
    explicit LineStream(std::function<void(const std::string&)> onLine)
        : std::ostream(&buffer_), buffer_(std::move(onLine)) {}

  private:
    LineBuffer buffer_;
};

}  // namespace web
