// Ways inside a region between two of its points, for travels that must not leave the region.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"
#include "makerlibs/fillgeometry/internal/LatticeLengths.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace fillgeometry {

class Router {
public:
    // How the search's estimates are had: kept by offset where the grid allows, or each one
    // measured (the plain way, which the kept ones are checked against).
    enum class Estimates { Kept, Measured };

    // cell: the grid step of the search; smaller finds narrower passages and costs more.
    Router(const RegionIndex& region, double cell, Estimates estimates = Estimates::Kept);

    // The points from a to b, both included: straight when segment a-b stays inside, else a
    // shortened way found on the grid; straight as well when the two are not connected.
    std::vector<Pt> Route(Pt a, Pt b) const;
    // The same points appended to `out`, without storage of their own.
    void Route(Pt a, Pt b, std::vector<Pt>& out) const;

private:
    // The grid is kept with a frame of cells that are not walkable, so that a step never needs a
    // bounds check; cells are numbered row by row over the framed grid, which keeps the order of
    // the unframed numbers that the search breaks its ties by.
    void Build() const;
    int Framed(int x, int y) const { return (y + 1) * m_stride + (x + 1); }
    bool Walkable(int x, int y) const { return m_moves[size_t(Framed(x, y))] & kWalkable; }
    Pt Centre(int framed) const {
        const std::uint32_t at = m_place[size_t(framed)];
        return {m_centreX[at & 0xFFFFu], m_centreY[at >> 16]};
    }
    // The walkable cell nearest p that p sees; -1 when there is none close by.
    int Anchor(Pt p) const;
    // The cells of the way from `from` to `to`, both included, into m_path; empty when none.
    void Search(int from, int to) const;
    // The search with the estimate given, a callable from cell to estimate (taken by value, so
    // that what it reads stays in registers).
    template <class Estimate> void SearchWith(int from, int to, Estimate estimate) const;

    // A cell's bits: the eight steps that leave it (bit k for step k), and whether it is walkable
    // itself.
    static constexpr std::uint16_t kWalkable = 0x100;

    // What the search keeps of a cell beside its cost so far (m_cost, infinite when not reached,
    // kept apart as the one value every step reads): its estimate of the rest, the two summed (the
    // open list's key, summed once when the cell is put in rather than at every look), where it
    // came from, and while it is open its bucket and its neighbours there.
    struct Node {
        double estimate;
        double key;
        int parent;
        int bucket;
        int prev, next;
    };
    static constexpr double kInfinite = std::numeric_limits<double>::infinity();
    // The open cells in buckets by the estimate of a way through them (cost + estimate), each
    // cell in at most one. The bucket number grows with that estimate, so the least one lies in
    // the lowest bucket that holds any, among the few there: the cells come out by (estimate,
    // cell) as from a heap, without sifting one at every step.
    // A search keeps the list as a local over storage the router keeps, so that its state stays
    // in registers rather than being read again after every write to a node.
    class OpenList {
    public:
        // The buckets reach kBuckets / kBucketsPerUnit cell widths beyond the base; what lies
        // further shares the last bucket until the list gets there and the base moves up.
        static constexpr size_t kBuckets = size_t(1) << 13;
        static constexpr double kBucketsPerUnit = 1024.0;

        // An empty list over the bucket heads (kBuckets) and their bits (kBuckets / 64 words and
        // one more, whose lowest bit is always set: an end bucket, so that the lowest filled one
        // is found without a count), all empty (a head is -1 and its bit clear while its bucket
        // is empty); estimates below the base share the lowest bucket.
        OpenList(int* head, std::uint64_t* filled, double base);
        // Puts in a cell that is not in the list, filed by the key given (cost + estimate).
        void Insert(Node* nodes, int cell, double key);
        // Files the cell by a lower key: moved within the list, or put in again.
        void Lower(Node* nodes, int cell, double key);
        // Takes out the least cell by (estimate, cell); -1 when the list is empty.
        int Take(Node* nodes);
        // Empties the buckets, for the next list over them.
        void Clear();

    private:
        size_t BucketOf(double estimate) const;
        void Link(Node* nodes, int cell, size_t bucket);
        void Unlink(Node* nodes, int cell);
        // The lowest bucket that holds a cell, found a word of buckets at a time; the end bucket
        // kBuckets when none does.
        size_t LowestFilled() const;
        // Files the cells beyond the buckets' reach afresh from the least of them.
        void Rebase(Node* nodes);

        // Each bucket's first cell, valid while the bucket's bit in m_filled is set.
        int* m_head;
        std::uint64_t* m_filled;
        double m_base;
        // No bucket below m_lowest holds a cell.
        size_t m_lowest;
    };

    const RegionIndex& m_region;
    double m_cell;
    Estimates m_estimates;
    mutable bool m_built = false;
    mutable int m_cols = 0, m_rows = 0, m_stride = 0;
    mutable Pt m_origin;
    // The centres' x by column and y by row, as the cell centre is worked out everywhere.
    mutable std::vector<double> m_centreX, m_centreY;
    // The estimates by offset, kept from search to search when the centres allow.
    mutable LatticeLengths m_lengths;
    // Column and row of each framed cell (x in the low 16 bits), and its steps.
    mutable std::vector<std::uint32_t> m_place;
    mutable std::vector<std::uint16_t> m_moves;
    // Each search sets back what it touched, so a route costs the cells it searches, not the
    // whole grid.
    mutable std::vector<double> m_cost;
    mutable std::unique_ptr<Node[]> m_nodes;
    mutable std::vector<int> m_touched; // room for every cell
    // Storage used again by every route: the cells of the way and its points before pulling.
    mutable std::vector<int> m_path;
    mutable std::vector<Pt> m_way;
    // The open list's bucket heads and bits.
    mutable std::vector<int> m_openHead;
    mutable std::vector<std::uint64_t> m_openFilled;
};

} // namespace fillgeometry
