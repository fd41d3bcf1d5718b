/*
 * Gathers streamed characters and hands over each line at its '\n', without it; single characters
 * and blocks both go through put.
 */
#include "host/web/line_sink.h"

namespace web {

void LineBuffer::put(char c) {
    if (c != '\n') {
        line_ += c;
        return;
    }
    std::string done;
    // Emptied before the callback, so one that throws leaves no old text behind.
    done.swap(line_);
    onLine_(done);
}

LineBuffer::int_type LineBuffer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) put(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

std::streamsize LineBuffer::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) put(s[i]);
    return n;
}

}  // namespace web
