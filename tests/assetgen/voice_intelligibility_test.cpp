// Every voice is understood: a speech recogniser (pocketsphinx with its US English model)
// hears each line the game speaks and picks, among all the game's lines, the one it heard.
// A car's voice that is pitched or paced past understanding is picked wrong.
#include "asset_tree.hpp"
#include "loudness.hpp"
#include "mp3_decoder.hpp"
#include "voice_lines.hpp"

#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace assetgen::test {
namespace {

const char* const modelDir = "/usr/share/pocketsphinx/model/en-us";
constexpr int recogniserRate = 16000;
constexpr double gapSeconds = 1.0;

// The words as the recogniser writes them: lower case, no punctuation.
std::string plain(const std::string& words) {
    std::string out, word;
    for (char c : words + " ") {
        const char l = char(std::tolower(static_cast<unsigned char>(c)));
        if (std::isalpha(static_cast<unsigned char>(l)) || l == '\'' || l == '-') {
            word += l;
        } else if (!word.empty()) {
            out += (out.empty() ? "" : " ") + word;
            word.clear();
        }
    }
    return out;
}

// The file at the recogniser's rate, filtered first so nothing folds down.
std::vector<float> atRecogniserRate(Pcm pcm) {
    lowPass(pcm, 7000);
    std::vector<float> out;
    const double step = double(pcm.rate) / recogniserRate;
    for (double t = 0; t + 1 < double(pcm.samples.size()); t += step) {
        const auto i = static_cast<std::size_t>(t);
        const double f = t - double(i);
        out.push_back(float((1 - f) * pcm.samples[i] + f * pcm.samples[i + 1]));
    }
    return out;
}

// Runs a program without a shell, its output into a file; its exit status.
int runInto(const std::vector<std::string>& args, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VoiceIntelligibility, EveryVoiceIsUnderstoodAmongTheGamesLines) {
    ASSERT_TRUE(std::filesystem::exists(std::string(modelDir) + "/cmudict-en-us.dict"))
        << "needs pocketsphinx and pocketsphinx-en-us (scripts/packages.txt)";
    const auto work = std::filesystem::temp_directory_path() /
                      ("bw-intelligibility-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);

    // The grammar: any one of the game's sentences; the dictionary: their words.
    std::set<std::string> sentences, words;
    for (const VoiceLine& line : voiceLines()) {
        sentences.insert(plain(line.words));
        std::istringstream in(plain(line.words));
        for (std::string w; in >> w;) {
            words.insert(w);
        }
    }
    {
        std::ofstream gram(work / "lines.gram");
        gram << "#JSGF V1.0;\ngrammar lines;\npublic <line> = ";
        bool first = true;
        for (const std::string& s : sentences) {
            gram << (first ? "" : " | ") << "( " << s << " )";
            first = false;
        }
        gram << " ;\n";
        // Two words the model's dictionary lacks, spelt in its phones.
        const std::map<std::string, std::string> extra{{"rinsed", "R IH N S T"},
                                                       {"splish", "S P L IH SH"}};
        std::ofstream dict(work / "lines.dict");
        std::ifstream cmu(std::string(modelDir) + "/cmudict-en-us.dict");
        for (std::string entry; std::getline(cmu, entry);) {
            std::string word = entry.substr(0, entry.find(' '));
            word = word.substr(0, word.find('('));
            if (words.contains(word)) {
                dict << entry << "\n";
            }
        }
        for (const auto& [w, phones] : extra) {
            dict << w << " " << phones << "\n";
        }
    }

    // Every line one after another with a second of quiet between, heard in one run; each
    // heard sentence belongs to the line under its first word.
    struct Span {
        const VoiceLine* line;
        double start, end;
    };
    std::vector<Span> spans;
    Pcm all{recogniserRate, {}};
    for (const VoiceLine& line : voiceLines()) {
        const std::vector<float> pcm = atRecogniserRate(decodeMp3(assetPath(line.name)));
        const double start = all.seconds();
        all.samples.insert(all.samples.end(), pcm.begin(), pcm.end());
        spans.push_back({&line, start, all.seconds()});
        all.samples.insert(all.samples.end(), std::size_t(gapSeconds * recogniserRate), 0.0f);
    }
    writeWav(work / "all.wav", all);
    const std::string heardFile = (work / "heard.txt").string();
    ASSERT_EQ(
        runInto({"pocketsphinx_continuous", "-infile", (work / "all.wav").string(), "-jsgf",
                 (work / "lines.gram").string(), "-dict", (work / "lines.dict").string(), "-hmm",
                 std::string(modelDir) + "/en-us", "-time", "yes", "-logfn", "/dev/null"},
                heardFile),
        0);

    // The output: a sentence, then one line per word with its start and end in seconds.
    std::map<const VoiceLine*, std::string> heard;
    std::ifstream in(heardFile);
    std::string sentence;
    bool placed = true;
    for (std::string row; std::getline(in, row);) {
        std::istringstream fields(row);
        std::string word;
        double start = 0, end = 0;
        if (!(fields >> word >> start >> end)) {
            sentence = row;
            placed = false;
            continue;
        }
        if (placed || word.front() == '<') {
            continue;
        }
        placed = true;
        for (const Span& s : spans) {
            if (start >= s.start - 0.2 && start < s.end + gapSeconds / 2) {
                heard[s.line] += (heard[s.line].empty() ? "" : " / ") + sentence;
            }
        }
    }
    std::filesystem::remove_all(work);

    const char* const names[] = {"narrator", "Rosie", "Benny", "Zippy", "Pip"};
    std::map<Speaker, std::pair<int, int>> wrongOf; // wrong, all
    for (const Span& s : spans) {
        auto& [wrong, count] = wrongOf[s.line->speaker];
        ++count;
        if (heard[s.line] != plain(s.line->words)) {
            ++wrong;
            std::printf("misheard (%s) %s: \"%s\" as \"%s\"\n",
                        names[static_cast<int>(s.line->speaker)], s.line->name.c_str(),
                        plain(s.line->words).c_str(), heard[s.line].c_str());
        }
    }
    for (const auto& [speaker, tally] : wrongOf) {
        const double share = double(tally.first) / tally.second;
        std::printf("%s: %d of %d lines misheard\n", names[static_cast<int>(speaker)], tally.first,
                    tally.second);
        EXPECT_LE(share, 0.05) << names[static_cast<int>(speaker)];
    }
}

} // namespace
} // namespace assetgen::test
