/*
 * Builds the sequence of classic levels from a ranked word list and measures the result by
 * chapter. MakeClassic groups the target words into candidate wheels, ranks the wheels by how
 * common their words are, and assigns one to each level according to PlanFor. Worker threads then
 * lay out the boards, after which weak boards are replaced, the later levels sorted and the ids
 * renumbered. Choosing wheels stays on the calling thread and each layout draws its random numbers
 * from the seed and its own letters, so thread timing cannot change the levels.
 */
#include "tools/LevelGenerator.h"

#include "tools/Utf8.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace tools {

namespace {

// Letter indexes are also used as bit numbers in a 32-bit mask, so this cannot grow without
// widening the masks.
constexpr int ALPHABET = 32;
using Counts = std::array<unsigned char, ALPHABET>;

// A wheel that could carry a level. Once sorted, the candidates must stay where they are in
// memory, because the chosen levels point at them. The used flag is never cleared, so a wheel is
// tried for one level at most.
struct Candidate {
    std::u32string key;           // sorted wheel letters
    size_t base = 0;              // index of the most common target word spelling the whole wheel
    std::vector<size_t> formable; // indexes into the targets, most common first, base included
    int ease = 0;                 // lower is easier
    bool used = false;
};

// Scrambles the bits in steps that can each be undone (shifted xor, multiplication by an odd
// number), so different inputs never collide. Zero maps to zero, which is why SeedFor adds a
// constant first.
uint64_t Mix(uint64_t h) {
    h ^= h >> 31;
    h *= 0x7fb5d329728ea185ULL;
    h ^= h >> 27;
    h *= 0x81dadef4bc2dd44dULL;
    h ^= h >> 33;
    return h;
}

// Folds in the letters one by one, so the order of the key matters; callers pass the sorted key.
// The level number plays no part.
uint64_t SeedFor(uint64_t seed, const std::u32string& key) {
    uint64_t h = Mix(seed + 0x9E3779B97F4A7C15ULL);
    for (char32_t c : key) {
        h = Mix(h ^ c);
    }
    return h;
}

int LetterIndex(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return static_cast<int>(c - U'A');
    }
    // Gives 26 to 30, inside the table. Ñ is 209, and 209 % 5 is 4, so it gets slot 30. Letters
    // outside A to Z with the same remainder would share a slot.
    return 26 + static_cast<int>(c % 5); // Ñ and any other wheel letter
}

// The words a level could use with its plan: base word first, then the most common formable words.
std::vector<std::u32string> PoolFor(const Candidate& c, const std::vector<RankedWord>& targets,
                                    int maxWords) {
    std::vector<std::u32string> pool;
    pool.push_back(targets[c.base].letters);
    // The pool is larger than the board needs so that the builder has spares for words that do not
    // fit: with maxWords 4 it holds at most 14 words, base included.
    size_t cap = static_cast<size_t>(maxWords) * 2 + 6;
    for (size_t idx : c.formable) {
        if (idx != c.base && pool.size() < cap) {
            pool.push_back(targets[idx].letters);
        }
    }
    return pool;
}

} // namespace

LevelGenerator::Plan LevelGenerator::PlanFor(int id) {
    // Interpolates between a and b and rounds to the nearest whole number; the clamp holds the end
    // value past the range. For id 675 in the last stage, t is 425 / 850 = 0.5, so 9 + 2.5 gives
    // 11.5 and the result is 12. From id 1100 on it stays at 14.
    auto ramp = [](int i, int from, int to, double a, double b) {
        double t = std::clamp((i - from) / static_cast<double>(to - from), 0.0, 1.0);
        return static_cast<int>(a + (b - a) * t + 0.5);
    };
    if (id < 10) {
        return {4, 3, 4};
    }
    if (id < 60) {
        return {5, 3, ramp(id, 10, 59, 4, 6)};
    }
    if (id < 250) {
        return {6, 4, ramp(id, 60, 249, 6, 9)};
    }
    return {7, 5, ramp(id, 250, 1100, 9, 14)};
}

// Shuffles from the end, swapping each position with one at or before it, so every order is
// equally likely. The same seed repeats the result with the same standard library, since the
// library decides how the distribution uses the generator.
std::u32string LevelGenerator::ShuffleWheel(const std::u32string& letters, uint64_t seed) {
    std::u32string wheel = letters;
    std::mt19937_64 rng(seed);
    for (size_t i = wheel.size(); i > 1; --i) {
        std::uniform_int_distribution<size_t> pick(0, i - 1);
        std::swap(wheel[i - 1], wheel[pick(rng)]);
    }
    // An unchanged order would spell the base word on the wheel, so it is turned by one letter. A
    // word of one repeated letter still looks the same.
    if (wheel == letters && wheel.size() > 1) {
        std::rotate(wheel.begin(), wheel.begin() + 1, wheel.end());
    }
    return wheel;
}

std::vector<std::vector<bool>> LevelGenerator::PlaceCoins(const Crossword& board, uint64_t seed) {
    std::vector<std::vector<bool>> coins(board.Lines(), std::vector<bool>(board.Cells(), false));
    // Coins go on cells of one word only, so a crossing never pays twice as much attention.
    std::map<std::pair<int, int>, int> cover;
    // Counts how many words cover each cell: a vertical word advances the line, a horizontal one
    // the cell. Positions have to lie on the board, since they index the coin table below.
    for (const WordPlacement& w : board.Words()) {
        for (size_t i = 0; i < w.word.size(); ++i) {
            cover[{w.line + (w.vertical ? static_cast<int>(i) : 0),
                   w.cell + (w.vertical ? 0 : static_cast<int>(i))}]++;
        }
    }
    std::vector<std::pair<int, int>> single, all;
    for (const auto& [pos, n] : cover) {
        all.push_back(pos);
        if (n == 1) {
            single.push_back(pos);
        }
    }
    // When every cell is a crossing, the coins fall back to all cells.
    std::vector<std::pair<int, int>>& from = single.empty() ? all : single;
    size_t words = board.Words().size();
    // One coin, a second from 6 words and a third from 10, but never more than there are cells to
    // choose from; an empty board gets none.
    size_t count =
        std::min(from.size(), static_cast<size_t>(1 + (words >= 6 ? 1 : 0) + (words >= 10 ? 1 : 0)));
    // The wheel shuffle receives the same seed, so the xor gives the coins a random sequence of
    // their own. The map delivers the cells in sorted order, which makes the shuffle repeatable.
    std::mt19937_64 rng(seed ^ 0xC0115ULL);
    std::shuffle(from.begin(), from.end(), rng);
    for (size_t i = 0; i < count; ++i) {
        coins[from[i].first][from[i].second] = true;
    }
    return coins;
}

std::vector<ClassicLevel> LevelGenerator::MakeClassic(const LanguageWords& words, uint64_t seed,
                                                      std::vector<std::string>& messages,
                                                      const Progress& progress) const {
    const std::vector<RankedWord>& targets = words.targets;
    std::vector<Counts> counts(targets.size());
    std::vector<uint32_t> masks(targets.size(), 0);
    for (size_t i = 0; i < targets.size(); ++i) {
        counts[i].fill(0);
        for (char32_t c : targets[i].letters) {
            int k = LetterIndex(c);
            counts[i][k]++;
            masks[i] |= 1u << k;
        }
    }
    // One candidate wheel per distinct letter set of a 4- to 7-letter target word.
    std::map<int, std::vector<Candidate>> bySize;
    std::set<std::u32string> keys;
    for (size_t i = 0; i < targets.size(); ++i) {
        size_t n = targets[i].letters.size();
        if (n < 4 || n > 7) {
            continue;
        }
        std::u32string key = targets[i].letters;
        std::sort(key.begin(), key.end());
        // Anagrams share one key, and the first in the list becomes the base word. Targets
        // therefore have to come most common first.
        if (keys.insert(key).second) {
            Candidate c;
            c.key = key;
            c.base = i;
            bySize[static_cast<int>(n)].push_back(std::move(c));
        }
    }
    unsigned threads = THREADS != 0 ? THREADS : std::max(1u, std::thread::hardware_concurrency());
    // Runs work(i) once for each i below n, with threads taking the next index from a shared
    // counter. It returns after all have joined, so the captured references stay valid. Since the
    // order is not fixed, work may write only to what belongs to its own index.
    auto parallel = [&](size_t n, auto&& work) {
        std::atomic<size_t> next{0};
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back([&]() {
                for (size_t i = next++; i < n; i = next++) {
                    work(i);
                }
            });
        }
        for (std::thread& t : pool) {
            t.join();
        }
    };
    static const std::map<int, int> TYPICAL_WORDS = {{4, 4}, {5, 5}, {6, 8}, {7, 12}};
    for (auto& [size, list] : bySize) {
        // Throws for a size that is not in the table, so the table has to cover the 4 to 7 letters
        // admitted above.
        int typical = TYPICAL_WORDS.at(size);
        parallel(list.size(), [&](size_t ci) {
            Candidate& c = list[ci];
            const Counts& have = counts[c.base];
            uint32_t mask = masks[c.base];
            for (size_t i = 0; i < targets.size(); ++i) {
                // A cheap test first: one letter missing from the wheel rules the word out. The
                // mask ignores repeats, so TELL passes it for the wheel of LATE and is refused
                // below, where its two L exceed the one available.
                if ((masks[i] & ~mask) != 0 || targets[i].letters.size() > static_cast<size_t>(size)) {
                    continue;
                }
                bool ok = true;
                for (int k = 0; k < ALPHABET && ok; ++k) {
                    ok = counts[i][k] <= have[k];
                }
                if (ok) {
                    c.formable.push_back(i);
                }
            }
            // The base word can always be formed from its own letters, so the list is not empty
            // and the subtraction cannot wrap around.
            size_t k = std::min(c.formable.size(), static_cast<size_t>(typical)) - 1;
            // A wheel that forms fewer words than its size usually allows makes a thin level: it counts
            // as rarer by a fixed step per missing word.
            int missing =
                typical - static_cast<int>(std::min(c.formable.size(), static_cast<size_t>(typical)));
            // The rarest word a typical board would need sets the rank. A 6-letter wheel with 5
            // words is judged by its fifth word or its base, whichever is rarer, plus 3 steps for
            // the words short of 8.
            c.ease =
                std::max(targets[c.base].rank, targets[c.formable[k]].rank) + missing * MISSING_WORD_RANK;
        });
        // Keys are unique, so ties in ease are settled the same way on every run. This has to
        // happen before pick, which takes the first match.
        std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
            return a.ease != b.ease ? a.ease < b.ease : a.key < b.key;
        });
    }

    // The next unused wheel for a level: its own size first, then smaller, then larger ones.
    auto pick = [&](const Plan& plan) -> Candidate* {
        // For a wheel of 7 the order is 7, 6, 8, 5, 9, 4, 10, and sizes without candidates are
        // skipped. Three steps are enough to reach every size from 4 to 7.
        std::vector<int> sizes = {plan.wheel};
        for (int d = 1; d <= 3; ++d) {
            sizes.push_back(plan.wheel - d);
            sizes.push_back(plan.wheel + d);
        }
        for (int s : sizes) {
            auto it = bySize.find(s);
            if (it == bySize.end()) {
                continue;
            }
            for (Candidate& c : it->second) {
                if (!c.used && static_cast<int>(c.formable.size()) >= std::max(MIN_WORDS, plan.minWords)) {
                    c.used = true;
                    return &c;
                }
            }
        }
        // No size can meet the plan's word count any more, so the same order is searched again
        // with MIN_WORDS alone.
        for (int s : sizes) {
            auto it = bySize.find(s);
            if (it == bySize.end()) {
                continue;
            }
            for (Candidate& c : it->second) {
                if (!c.used && static_cast<int>(c.formable.size()) >= MIN_WORDS) {
                    c.used = true;
                    return &c;
                }
            }
        }
        return nullptr;
    };

    std::vector<Candidate*> chosen(LEVELS, nullptr);
    for (int id = 0; id < LEVELS; ++id) {
        chosen[id] = pick(PlanFor(id));
        if (!chosen[id]) {
            messages.push_back("no unused letter set left for classic level " + std::to_string(id + 1));
            // Cuts the sequence at the first level without a wheel, so no null pointer reaches the
            // layout below.
            chosen.resize(id);
            break;
        }
    }

    CrosswordBuilder builder;
    std::vector<ClassicLevel> levels(chosen.size());
    // Makes a whole level from an id and a wheel. The threads share one builder, so Build has to
    // tolerate calls at the same time.
    auto layout = [&](int id, const Candidate& c) {
        Plan plan = PlanFor(id);
        uint64_t s = SeedFor(seed, c.key);
        ClassicLevel level;
        level.id = id;
        level.board =
            builder.Build(PoolFor(c, targets, plan.maxWords), static_cast<size_t>(plan.maxWords), s);
        level.wheel = ShuffleWheel(targets[c.base].letters, s);
        level.coins = PlaceCoins(level.board, s);
        return level;
    };
    std::atomic<int> done{0};
    std::mutex progressLock;
    // The vector already has its final size and each thread assigns only its own element, so
    // levels needs no lock; the lock keeps progress calls from overlapping.
    parallel(chosen.size(), [&](size_t id) {
        levels[id] = layout(static_cast<int>(id), *chosen[id]);
        int d = ++done;
        if (progress && (d % 50 == 0 || d == static_cast<int>(chosen.size()))) {
            std::lock_guard<std::mutex> lock(progressLock);
            progress(d, static_cast<int>(chosen.size()));
        }
    });
    // Boards that came out too small get the next wheel in line, in level order so the result does not
    // depend on thread timing.
    for (size_t id = 0; id < levels.size(); ++id) {
        Plan plan = PlanFor(static_cast<int>(id));
        int tries = 0;
        // Keeps the board with the most words seen so far, starting with the first attempt; on a
        // tie the earlier one stays.
        ClassicLevel best = levels[id];
        while (static_cast<int>(levels[id].board.Words().size()) < plan.minWords && tries < 30) {
            Candidate* next = pick(plan);
            if (!next) {
                break;
            }
            ++tries;
            ClassicLevel again = layout(static_cast<int>(id), *next);
            // Written before chosen and levels are replaced, because it reports the word and count
            // that fell short. The level number is the planned one, which the sort below can
            // change.
            messages.push_back("level " + std::to_string(id + 1) + ": base word '" +
                               Utf8::Encode(targets[chosen[id]->base].letters) + "' gave " +
                               std::to_string(levels[id].board.Words().size()) + " words; trying '" +
                               Utf8::Encode(targets[next->base].letters) + "'");
            chosen[id] = next;
            levels[id] = again;
            if (again.board.Words().size() > best.board.Words().size()) {
                best = again;
            }
        }
        // All attempts fell short of the plan, so the best of them is used, provided it passes the
        // test that follows.
        if (static_cast<int>(levels[id].board.Words().size()) < plan.minWords) {
            levels[id] = best;
        }
        if (static_cast<int>(levels[id].board.Words().size()) < MIN_WORDS ||
            !levels[id].board.Check().empty()) {
            messages.push_back("level " + std::to_string(id + 1) +
                               ": no valid board; stopping the sequence here");
            // Everything after a failed level is dropped too, which keeps the sequence free of
            // gaps.
            levels.resize(id);
            break;
        }
    }
    // Wheels of the late sequence run out at different sizes in different languages, so the boards
    // are put in order of their word count after the first chapter: the ramp never steps back.
    // The sort is stable, so levels of equal word count keep their planned order of commonness.
    if (static_cast<int>(levels.size()) > FIRST_CHAPTER_LEVELS) {
        std::vector<std::pair<double, size_t>> order;
        for (size_t i = FIRST_CHAPTER_LEVELS; i < levels.size(); ++i) {
            // The planned position adds a share of the weight: level 500 of 1000 gains half of it.
            // A larger weight lets position outweigh differences in word count.
            double key = static_cast<double>(levels[i].board.Words().size()) +
                         RAMP_POSITION_WEIGHT * static_cast<double>(i) / static_cast<double>(levels.size());
            order.push_back({key, i});
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<ClassicLevel> sorted(levels.begin(), levels.begin() + FIRST_CHAPTER_LEVELS);
        for (const auto& [key, i] : order) {
            sorted.push_back(std::move(levels[i]));
        }
        levels = std::move(sorted);
    }
    // Ids must follow the final order, because the title in the level text is made from id + 1.
    for (size_t id = 0; id < levels.size(); ++id) {
        levels[id].id = static_cast<int>(id);
    }
    return levels;
}

// Averages each chapter by adding every level's value divided by the chapter's own size, so a
// short last chapter is not diluted: 45 levels at 20 per chapter give sizes 20, 20 and 5. The
// value of perChapter has to be positive, as it is both the step and a divisor.
std::vector<ChapterQuality> LevelGenerator::Quality(const std::vector<ClassicLevel>& levels, int perChapter) {
    std::vector<ChapterQuality> out;
    for (size_t start = 0; start < levels.size(); start += perChapter) {
        ChapterQuality q;
        q.chapter = static_cast<int>(start / perChapter) + 1;
        size_t end = std::min(levels.size(), start + perChapter);
        double n = static_cast<double>(end - start);
        for (size_t i = start; i < end; ++i) {
            const Crossword& b = levels[i].board;
            q.words += b.Words().size() / n;
            q.wheel += levels[i].wheel.size() / n;
            q.lines += b.Lines() / n;
            q.cells += b.Cells() / n;
            q.crossingsPerWord += b.CrossingsPerWord() / n;
            q.density += b.Density() / n;
        }
        out.push_back(q);
    }
    return out;
}

} // namespace tools
