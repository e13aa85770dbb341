#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

/// One of the documented limits on what a level may make the game hold or do, and the most that
/// this run has used of it, which the run's report gives beside the figure. Each is a variable of
/// static storage, defined once beside the code that checks it, and lives as long as the program:
///
///     inline Platform::Bound UnitsAlive{"unitsAlive", 50'000, "units"};
///
/// Every bound so made is listed by `All`, so adding one to the report takes that line alone.
/// Noting use is safe from any thread and costs a relaxed atomic read, and a write when the peak
/// rises.
class Bound {
public:
    /// `name` is the report's key; `unit` says what the figure counts: "bytes" shows it in MiB.
    Bound(std::string_view name, uint64_t figure, std::string_view unit);
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

    std::string_view Name() const { return m_name; }
    std::string_view Unit() const { return m_unit; }
    uint64_t Figure() const { return m_figure; }
    uint64_t Peak() const { return m_peak.load(std::memory_order_relaxed); }

    /// Whether holding `used` would keep within the figure. Notes nothing, so that work can be
    /// weighed before it is done.
    bool Admits(uint64_t used) const { return used <= m_figure; }

    /// Notes that `used` is held or done now; true while that is within the figure. What is past
    /// the figure is noted too, so the report shows how far a refused level went.
    bool Use(uint64_t used) {
        uint64_t peak = m_peak.load(std::memory_order_relaxed);
        while (used > peak &&
               !m_peak.compare_exchange_weak(peak, used, std::memory_order_relaxed)) {
        }
        return used <= m_figure;
    }

    /// The figure as a line says it: "512 MiB", "50000 units".
    std::string FigureText() const;

    /// Forgets the peak; for tests and for a program that plays several runs.
    void ResetPeak() { m_peak.store(0, std::memory_order_relaxed); }

    /// Every bound of the program, in the order in which they came into being.
    static std::span<Bound* const> All();

private:
    std::string_view m_name;
    std::string_view m_unit;
    uint64_t m_figure;
    std::atomic<uint64_t> m_peak{0};
};

}  // namespace Platform
