// Mounting 5 archives of 10000 entries in all, and reading every entry through the archive file
// system, each against plain std::ifstream doing the same reads in the same run.
#include "orv/file_system_pc/PCZipFileSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo_data/ZipWriter.h"

namespace {

// Archives are generated once, on the first call of archives(), and both benchmarks then share
// them read-only. Every iteration times the file system first and the hand-written reads second,
// adding to two separate sums. The ratio counter divides the first sum by the second, so a value
// below 1 means the file system was faster.
constexpr int k_archives = 5;
constexpr int k_entries_per_archive = 2000;

// The plain side seeks to offset and takes size bytes with no decoding, so offset has to point at
// the entry's data, not at its local header.
struct Entry {
    std::string archive;
    std::wstring name;
    uint64_t offset;
    uint32_t size;
};

struct Archives {
    // The static in archives() lives until the process exits, so the files stay available to both
    // benchmarks. An empty folder means there is nothing to delete.
    ~Archives() {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    std::string folder;
    std::vector<std::string> paths;
    std::vector<Entry> entries;
};

const Archives& archives() {
    static const Archives made = [] {
        Archives result;
        char folder_template[] = "/tmp/orv_zip_bench_XXXXXX";
        // mkdtemp overwrites the X characters in place, so the template has to be a writable
        // array. The trailing slash lets file names be appended directly.
        result.folder = std::string(mkdtemp(folder_template)) + "/";
        for (int a = 0; a < k_archives; ++a) {
            orv::demo_data::ZipWriter writer;
            for (int i = 0; i < k_entries_per_archive; ++i) {
                // Sizes vary but stay within 200 to 4199 bytes: entry 100 gets 200 + 3700 = 3900,
                // entry 109 wraps to 200 + 33 = 233.
                const std::size_t size = 200 + static_cast<std::size_t>(i * 37 % 4000);
                writer.add_file("data/archive" + std::to_string(a) + "/entry_" + std::to_string(i) + ".bin",
                                std::string(size, static_cast<char>('a' + i % 26)));
            }
            const std::string path = result.folder + "archive_" + std::to_string(a) + ".bzs";
            writer.write(path);
            result.paths.push_back(path);
            for (const auto& record : writer.locations())
                result.entries.push_back({path, record.name, record.offset, record.size});
        }
        return result;
    }();
    return made;
}

uint32_t u32(const unsigned char* b) {
    // Little-endian: bytes 78 56 34 12 give 0x12345678. The top byte is cast before shifting
    // because a promoted int would overflow from 0x80 upwards.
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}
uint16_t u16(const unsigned char* b) {
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

// The directory reading done by hand: end record, central directory, each local header.
std::size_t plain_mount(const Archives& set) {
    std::size_t found = 0;
    for (const std::string& path : set.paths) {
        std::ifstream archive(path, std::ios::binary);
        // The end record is exactly 22 bytes when the archive has no trailing comment, so no
        // backward search for its signature is made.
        archive.seekg(-22, std::ios::end);
        unsigned char end[22];
        archive.read(reinterpret_cast<char*>(end), 22);
        archive.seekg(u32(end + 16));
        for (int i = 0; i < u16(end + 10); ++i) {
            unsigned char header[46];
            archive.read(reinterpret_cast<char*>(header), 46);
            std::string name(u16(header + 28), '\0');
            archive.read(name.data(), static_cast<std::streamsize>(name.size()));
            // The next directory record starts after this one's extra field and comment. Its
            // position is saved now because the local header read moves the stream away.
            const std::streamoff next = archive.tellg() + std::streamoff(u16(header + 30) + u16(header + 32));
            archive.seekg(u32(header + 42));
            unsigned char local[30];
            archive.read(reinterpret_cast<char*>(local), 30);
            // Testing a field of the local header makes the result depend on that read.
            found += u32(local + 22) != 0;
            archive.seekg(next);
        }
    }
    return found;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MountArchives(benchmark::State& state) {
    const Archives& set = archives();
    // Widening character by character is enough because the path is plain ASCII.
    const std::wstring folder(set.folder.begin(), set.folder.end());
    double ours = 0, plain = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Destroyed at the end of the loop body, after both clock readings, so unmounting counts
        // towards neither side.
        orv::file_system_pc::PCZipFileSystem mounted(folder);
        benchmark::DoNotOptimize(mounted.index().size());
        ours += seconds_since(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plain_mount(set));
        plain += seconds_since(start);
    }
    state.counters["ratio"] = ours / plain;
}
BENCHMARK(BM_MountArchives)->Unit(benchmark::kMillisecond);

// Every entry read whole. Each entry opens its archive again, as the archive file system does
// (one file handle per open entry), so the plain side opens a stream per entry too.
void BM_ReadAllEntries(benchmark::State& state) {
    const Archives& set = archives();
    orv::file_system_pc::PCZipFileSystem mounted(std::wstring(set.folder.begin(), set.folder.end()));
    // Larger than the biggest entry, 4199 bytes, so one read takes an entry whole.
    std::vector<char> buffer(8192);
    double ours = 0, plain = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const Entry& entry : set.entries) {
            // The stream is released within the timed loop, so closing is counted here as it is
            // for the ifstream below.
            const auto stream = mounted.open_input_stream(entry.name);
            stream->read(buffer.data(), entry.size);
            bytes += static_cast<std::size_t>(stream->gcount());
        }
        ours += seconds_since(start);

        start = std::chrono::steady_clock::now();
        for (const Entry& entry : set.entries) {
            std::ifstream archive(entry.archive, std::ios::binary);
            archive.seekg(static_cast<std::streamoff>(entry.offset));
            archive.read(buffer.data(), entry.size);
            bytes += static_cast<std::size_t>(archive.gcount());
        }
        plain += seconds_since(start);
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["ratio"] = ours / plain;
}
BENCHMARK(BM_ReadAllEntries)->Unit(benchmark::kMillisecond);

}  // namespace
