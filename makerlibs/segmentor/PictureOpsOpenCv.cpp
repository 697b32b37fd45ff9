// The plug-in with the picture operations on OpenCV (see PictureOps.h).
#include "makerlibs/segmentor/PictureOps.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>

namespace {

// The picture methods put a cv::Mat header over the caller's buffer. The header neither copies nor
// owns the pixels, so the buffer must hold width times height tightly packed pixels for the whole
// call. There are no data members, so one instance can serve every caller.
class COpenCvOps final : public segmentor::IPictureOps {
public:
    void BilateralFilter(std::uint8_t* bgr, int width, int height, int diameter, double sigmaColour,
                         double sigmaSpace) override {
        cv::Mat source(height, width, CV_8UC3, bgr);
        cv::Mat smoothed;
        // cv::bilateralFilter cannot work in place, so the result goes to a Mat of its own. Its
        // freshly allocated rows lie without gaps, which lets one memcpy bring them back.
        cv::bilateralFilter(source, smoothed, diameter, sigmaColour, sigmaSpace);
        std::memcpy(bgr, smoothed.data, std::size_t(width) * std::size_t(height) * 3);
    }

    std::vector<float> BgrToLab(const std::uint8_t* bgr, int width, int height) override {
        cv::Mat source(height, width, CV_8UC3, const_cast<std::uint8_t*>(bgr));
        cv::Mat scaled, lab;
        // For float input cvtColor expects colours from 0 to 1 and then gives L from 0 to 100, the
        // scale SegToLab uses too. Without the division the two could not be compared.
        source.convertTo(scaled, CV_32FC3, 1.0 / 255.0);
        cv::cvtColor(scaled, lab, cv::COLOR_BGR2Lab);
        const float* data = lab.ptr<float>();
        return std::vector<float>(data, data + std::size_t(width) * std::size_t(height) * 3);
    }

    std::vector<float> KMeans(float* samples, int count, int k, std::uint64_t seed, int maxIterations,
                              double epsilon) override {
        cv::Mat data(count, 3, CV_32F, samples);
        cv::Mat labels, centres;
        // The start centres are drawn from OpenCV's random generator of the calling thread, so
        // setting its state here makes equal samples give equal centres. k must not exceed count,
        // or cv::kmeans throws.
        cv::theRNG().state = seed;
        cv::kmeans(data, k, labels,
                   cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, maxIterations, epsilon), 1,
                   cv::KMEANS_PP_CENTERS, centres);
        std::vector<float> result(std::size_t(centres.rows) * 3);
        for (int c = 0; c < centres.rows; ++c)
            for (int j = 0; j < 3; ++j)
                result[std::size_t(c) * 3 + std::size_t(j)] = centres.at<float>(c, j);
        return result;
    }

    void ParallelRows(int rows, const std::function<void(int begin, int end)>& work) override {
        // Returns when all rows are done. The ranges do not overlap but may run at the same time,
        // so work must write to its own rows only.
        cv::parallel_for_(cv::Range(0, rows), [&](const cv::Range& range) { work(range.start, range.end); });
    }

    std::vector<float> DistanceTransform(const std::uint8_t* inside, int width, int height) override {
        cv::Mat source(height, width, CV_8U, const_cast<std::uint8_t*>(inside));
        cv::Mat distance;
        // A non-zero pixel gets its approximate distance to the nearest zero pixel; zero pixels
        // get 0.
        cv::distanceTransform(source, distance, cv::DIST_L2, 3);
        std::vector<float> result(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(result.data() + std::size_t(y) * std::size_t(width), distance.ptr<float>(y),
                        std::size_t(width) * sizeof(float));
        return result;
    }

    std::vector<std::uint8_t> Dilate3x3(const std::uint8_t* mask, int width, int height) override {
        cv::Mat source(height, width, CV_8U, const_cast<std::uint8_t*>(mask));
        cv::Mat fat;
        // With the full square a set pixel spreads to its eight neighbours, so a line one pixel
        // wide becomes three wide.
        cv::dilate(source, fat, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
        std::vector<std::uint8_t> result(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(result.data() + std::size_t(y) * std::size_t(width), fat.ptr<std::uint8_t>(y),
                        std::size_t(width));
        return result;
    }

    std::vector<float> EdgeStrength(const std::uint8_t* bgrx, int width, int height) override {
        const cv::Mat source(height, width, CV_8UC4, const_cast<std::uint8_t*>(bgrx), std::size_t(width) * 4);
        cv::Mat grey, smooth, dx, dy, strength;
        cv::cvtColor(source, grey, cv::COLOR_BGRA2GRAY);
        // A light smoothing keeps single noisy pixels from passing for edges.
        cv::GaussianBlur(grey, smooth, cv::Size(5, 5), 1.0, 1.0, cv::BORDER_REPLICATE);
        // Scharr's kernels weigh 32 grey levels per level of change; the scale gives levels per pixel.
        cv::Scharr(smooth, dx, CV_32F, 1, 0, 1.0 / 32.0, 0.0, cv::BORDER_REPLICATE);
        cv::Scharr(smooth, dy, CV_32F, 0, 1, 1.0 / 32.0, 0.0, cv::BORDER_REPLICATE);
        // The length of the gradient, whatever its direction: a ramp rising 10 grey levels per
        // pixel gives about 10.
        cv::magnitude(dx, dy, strength);
        std::vector<float> result(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(result.data() + std::size_t(y) * std::size_t(width), strength.ptr<float>(y),
                        std::size_t(width) * sizeof(float));
        return result;
    }

    void Polyline(std::uint8_t* mask, int width, int height, const std::vector<std::pair<int, int>>& points,
                  int thickness) override {
        cv::Mat target(height, width, CV_8U, mask);
        std::vector<cv::Point> line;
        line.reserve(points.size());
        for (const auto& [x, y] : points)
            line.emplace_back(x, y);
        const std::vector<std::vector<cv::Point>> lines{line};
        // The false leaves the line open: the last point is not joined to the first.
        cv::polylines(target, lines, false, cv::Scalar(255), thickness, cv::LINE_8);
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) segmentor::IPictureOps* SegmentorPictureOps() {
    // Built at the first call and kept until the program ends, so the caller must not delete the
    // pointer.
    static COpenCvOps ops;
    return &ops;
}
