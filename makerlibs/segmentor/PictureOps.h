// The picture operations that segmentation and edge snapping take from OpenCV, behind an interface
// of our own. OpenCV and the linear algebra it brings are some ten libraries and a fifth of the
// dynamic loader's work at a program's start; they live in a plug-in (libSegmentorOpenCv.so, next
// to this library) that is loaded the first time a picture is worked on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace segmentor {

class IPictureOps {
public:
    virtual ~IPictureOps() = default;
    // Edge-preserving smoothing of packed 8-bit BGR rows, in place.
    virtual void BilateralFilter(std::uint8_t* bgr, int width, int height, int diameter, double sigmaColour,
                                 double sigmaSpace) = 0;
    // Packed 8-bit BGR to CIE Lab (floats, L 0..100), three values per pixel.
    virtual std::vector<float> BgrToLab(const std::uint8_t* bgr, int width, int height) = 0;
    // k-means++ of count samples of three floats, one attempt, the random state set to seed first:
    // the centres, three floats each (as many as k).
    virtual std::vector<float> KMeans(float* samples, int count, int k, std::uint64_t seed, int maxIterations,
                                      double epsilon) = 0;
    // Work on the rows 0..rows-1 in ranges on the worker threads.
    virtual void ParallelRows(int rows, const std::function<void(int begin, int end)>& work) = 0;
    // The Euclidean distance (3x3 mask) of each pixel to the nearest zero pixel.
    virtual std::vector<float> DistanceTransform(const std::uint8_t* inside, int width, int height) = 0;
    // A 3x3 square dilation.
    virtual std::vector<std::uint8_t> Dilate3x3(const std::uint8_t* mask, int width, int height) = 0;
    // The edge strength of BGRX pixels (rows of width * 4 bytes) in grey levels per pixel: grey,
    // a 5x5 Gaussian blur and Scharr's gradients with replicated borders.
    virtual std::vector<float> EdgeStrength(const std::uint8_t* bgrx, int width, int height) = 0;
    // An open polyline of 8-connected lines, thickness pixels thick, drawn as 255.
    virtual void Polyline(std::uint8_t* mask, int width, int height, const std::vector<std::pair<int, int>>& points,
                          int thickness) = 0;
};

// The plug-in's operations, loaded on first use; throws std::runtime_error when the plug-in is
// missing or does not load.
IPictureOps& PictureOps();

} // namespace segmentor
