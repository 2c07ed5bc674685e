// Decoding speed of the terminal key decoder over a stream of typed text mixed with cursor,
// function and modified-key sequences, as a burst of pasted or queued input would arrive.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

std::vector<std::uint8_t> mixedStream() {
    const std::string pieces[] = {
        "Smith, Jennifer",
        "\r",
        "\x1b[B",
        "87.5",
        "\t",
        "\x1b[1;5C",
        "\x1bOP",
        "\x1b"
        "a",
        "\n",
        "\x1b[5~",
        "\x7F",
        "\x1b[24;3~",
        "\x1b[13;5u",
        "\xC3\xA9",
        "\x1b[1;2A",
        "\x1b[27;5;13~",
        "\x1b[I",
        "x",
    };
    std::vector<std::uint8_t> out;
    while (out.size() < 64 * 1024)
        for (const std::string& p : pieces) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void BM_DecodeMixedStream(benchmark::State& state) {
    const std::vector<std::uint8_t> stream = mixedStream();
    for (auto _ : state) {
        std::span<const std::uint8_t> rest(stream);
        unsigned keys = 0;
        while (!rest.empty()) {
            const svnx::KeyDecodeResult r = svnx::decodeKey(rest, 0);
            if (r.length == 0) break;  // the stream ends in the middle of a sequence
            keys += r.hasKey;
            rest = rest.subspan(r.length);
        }
        benchmark::DoNotOptimize(keys);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_DecodeMixedStream);

}  // namespace
