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
    // The search's estimates, measured or kept by offset.
    struct MeasuredEstimate;
    struct LatticeEstimate;
    // The grid is kept with a frame of cells that are not walkable, so that a step never needs a
    // bounds check; cells are numbered row by row over the framed grid, which keeps the order of
    // the unframed numbers that the search breaks its ties by.
    void Build() const;
    int Framed(int x, int y) const { return (y + 1) * m_stride + (x + 1); }
    bool Walkable(int x, int y) const { return m_moves[size_t(Framed(x, y))] & kWalkable; }
    // The framed row of a framed cell, by a multiplication with the stride's reciprocal rounded
    // up in place of a division: exact for numbers below 2^20 over a stride below 2^12 (grids
    // have at most a few hundred cells a side), as the reciprocal's excess, below n / 2^32, never
    // carries a quotient up to the next whole number, at least 1 / stride above it.
    static int FramedRow(int framed, std::uint64_t magic) {
        return int((std::uint64_t(unsigned(framed)) * magic) >> 32);
    }
    int FramedRow(int framed) const { return FramedRow(framed, m_rowMagic); }
    Pt Centre(int framed) const {
        const int row = FramedRow(framed), column = framed - row * m_stride;
        return {m_centreX[size_t(column - 1)], m_centreY[size_t(row - 1)]};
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
        static constexpr double kBucketsPerUnit = 256.0;

        // Room for the marks of the buckets: one byte each, and the end bucket's with the bytes
        // a look past it reads.
        static constexpr size_t kMarks = kBuckets + 8;

        // An empty list over the bucket heads (kBuckets) and their marks (kMarks), all empty: a
        // head is -1 and its mark 0 while its bucket is empty, and the end bucket kBuckets is
        // always marked, so that the lowest marked one is found without a count. Estimates below
        // the base share the lowest bucket.
        OpenList(int* head, std::uint8_t* marks, double base);
        // Puts in a cell that is not in the list, filed by the key given (cost + estimate).
        void Insert(Node* nodes, int cell, double key);
        // Files the cell by a lower key: moved within the list, or put in again.
        void Lower(Node* nodes, int cell, double key);
        // Takes out the least cell by (estimate, cell); -1 when the list is empty.
        int Take(Node* nodes);
        // Empties the bucket of a cell still in the list (whose node says so), for the next list.
        void Forget(const Node& node);

    private:
        size_t BucketOf(double estimate) const;
        void Link(Node* nodes, int cell, size_t bucket);
        void Unlink(Node* nodes, int cell);
        // The lowest bucket that holds a cell, found eight buckets at a time; the end bucket
        // kBuckets when none does.
        size_t LowestFilled() const;
        // Files the cells beyond the buckets' reach afresh from the least of them.
        void Rebase(Node* nodes);

        // Each bucket's first cell, -1 when it is empty; a mark a byte, set while it holds any
        // (set and cleared by a store, where a bit would take several instructions).
        int* m_head;
        std::uint8_t* m_marks;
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
    // The stride's reciprocal for FramedRow, and each framed cell's steps.
    mutable std::uint64_t m_rowMagic = 0;
    mutable std::vector<std::uint16_t> m_moves;
    // Each search sets back what it touched, so a route costs the cells it searches, not the
    // whole grid.
    mutable std::vector<double> m_cost;
    mutable std::unique_ptr<Node[]> m_nodes;
    mutable std::unique_ptr<int[]> m_touched; // room for every cell
    // Storage used again by every route: the cells of the way and its points before pulling.
    mutable std::vector<int> m_path;
    mutable std::vector<Pt> m_way;
    // The open list's bucket heads and marks.
    mutable std::vector<int> m_openHead;
    mutable std::vector<std::uint8_t> m_openMarks;
};

} // namespace fillgeometry
