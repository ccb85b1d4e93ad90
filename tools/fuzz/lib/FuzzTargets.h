#pragma once
// One fuzz target per loader of outside input: the data tables, binary rows, stored maps,
// templates, the two save files and the delimited text tables. Each takes any bytes and must
// neither crash nor hang; refusing the input with an error is the expected outcome. The targets
// are shared by the fuzzing programs (tools/fuzz/FuzzMain.cpp, one per target) and by the test
// that replays each seed corpus (tools/fuzz/corpus/<name>/) with a short burst of mutations.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fuzz {

struct Target {
    const char* name; // also the corpus folder
    void (*run)(const std::uint8_t* data, std::size_t size);
};

const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);
// The folder of a target's seed corpus in the source tree.
std::string CorpusDir(const std::string& name);
// Deterministic mutations of a seed (bit flips, cut, repeated and inserted bytes): the i-th
// variant of seed for a given round, for a replay without a fuzzing engine.
std::string Mutate(const std::string& seed, std::uint64_t round);

} // namespace Fuzz
