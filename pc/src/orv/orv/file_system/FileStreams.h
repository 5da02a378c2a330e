#pragma once
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace orv::file_system {

// A standard stream over a C run-time file that the stream owns: the file opened from a wide name
// in a fixed binary mode ("rb" or "wb"), closed when the stream is destroyed. The wide streams
// convert with whatever facet their user imbues.
template <class Stream, const char* c_mode, std::ios_base::openmode k_direction>
class RunTimeFileStream : public Stream {
public:
    using char_type = typename Stream::char_type;

    // An empty pointer when the file cannot be opened.
    static std::shared_ptr<RunTimeFileStream> open(const std::wstring& path,
                                                   std::ios_base::openmode mode = std::ios_base::binary);

    RunTimeFileStream(const RunTimeFileStream&) = delete;
    RunTimeFileStream& operator=(const RunTimeFileStream&) = delete;
    ~RunTimeFileStream() override {
        m_buffer.close();     // flushes; the buffer does not own the C file, so it stays open...
        std::fclose(m_file);  // ...until here
    }

private:
    RunTimeFileStream(std::FILE* file, std::ios_base::openmode mode)
        : Stream(nullptr), m_file(file), m_buffer(file, mode | k_direction) {
        this->rdbuf(&m_buffer);
    }

    std::FILE* m_file;
    __gnu_cxx::stdio_filebuf<char_type> m_buffer;
};

// The C run-time modes of the four streams.
inline constexpr char k_read_binary[] = "rb";
inline constexpr char k_write_binary[] = "wb";

using UnicodeIFStream = RunTimeFileStream<std::istream, k_read_binary, std::ios_base::in>;
using UnicodeOFStream = RunTimeFileStream<std::ostream, k_write_binary, std::ios_base::out>;
using WideUnicodeIFStream = RunTimeFileStream<std::wistream, k_read_binary, std::ios_base::in>;
using WideUnicodeOFStream = RunTimeFileStream<std::wostream, k_write_binary, std::ios_base::out>;

// Opens the file for the given C run-time mode; null when the name cannot be opened.
std::FILE* open_run_time_file(const std::wstring& path, const char* mode);

template <class Stream, const char* c_mode, std::ios_base::openmode k_direction>
std::shared_ptr<RunTimeFileStream<Stream, c_mode, k_direction>>
RunTimeFileStream<Stream, c_mode, k_direction>::open(const std::wstring& path, std::ios_base::openmode mode) {
    std::FILE* file = open_run_time_file(path, c_mode);
    if (!file)
        return nullptr;
    return std::shared_ptr<RunTimeFileStream>(new RunTimeFileStream(file, mode));
}

}  // namespace orv::file_system
