// The user texts of the batch run, exactly as the outline tool words them.
// Paths are put in by plain substitution, never used as a format.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Standard boxes, titled with the program's name.
inline constexpr std::string_view kNoResourceDirMessage = "先设置资源根目录";
inline constexpr std::string_view kNoDrawingsMessage = "该目录没有bmp文件";
inline constexpr std::string_view kFinalCountPattern = "生成了 %d 个 wpoly　文件.";  // U+3000 before 文件

// "提示" boxes; %s is the drawing's full path.
inline constexpr std::string_view kBadColoursPattern = "图片 %s 颜色不正确，请检查，黑色描边，红色作中心点";
inline constexpr std::string_view kBadCurvePattern = "图片 %s 轮廓不符合要求，有可能有拐角粘在一起不够平滑，请重新处理。";
inline constexpr std::string_view kNoCentrePattern = "图片 %s 找不到中心点, 中心点是用铅笔, 纯红色前景色, 5像素宽, 在封闭曲线内画一个点";
inline constexpr std::string_view kCentreOutsidePattern = "图片 %s 中心点不在封闭曲线内部";

// Failures the run must not keep quiet, in the same style: %s is a path, %r
// a one-line English reason.
inline constexpr std::string_view kUnreadableDrawingPattern = "无法读取图片 %s\nCannot read the picture: %r";
inline constexpr std::string_view kWriteFailedPattern =
    "轮廓文件 %s 写入失败\nCannot write the outline file %s: %r";
inline constexpr std::string_view kDrawingStepFailedPattern = "图片 %s 处理失败\nProcessing the picture %s failed: %r";

// Every %s of the pattern becomes the path, every %r the reason.
std::string FillMessage(std::string_view pattern, std::string_view path, std::string_view reason = {});

// The final count, "%d" replaced by the number of drawings.
std::string FinalCountMessage(size_t drawings);
