// The user texts of the batch run, exactly as the outline tool words them.
// Paths are put in by plain substitution, never used as a format.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Standard boxes, titled with the program's name.
inline constexpr std::string_view kNoResourceDirMessage = "先设置资源根目录";
inline constexpr std::string_view kNoDrawingsMessage = "该目录没有bmp文件";
inline constexpr std::string_view kFinalCountPattern = "生成了 %d 个 wpoly　文件.";  // U+3000 before 文件
inline constexpr std::string_view kFinalCountWithShapesPattern =
    "生成了 %d 个 wpoly　文件, %e 个 wshp 形状文件.\n%d .wpoly outline files and %e .wshp shapes written.";

// "提示" boxes; %s is the drawing's full path, %r a position "(x, y)" in
// pixels from the top left, or a reason.
inline constexpr std::string_view kBadColoursPattern =
    "图片 %s 颜色不正确，请检查，黑色描边，红色作中心点\n"
    "The picture %s has colours that are not allowed: only black or grey (and white) for the curve, pure red "
    "for the centre dot.";
inline constexpr std::string_view kBadCurvePattern =
    "图片 %s 轮廓不符合要求，有可能有拐角粘在一起不够平滑，请重新处理。\n"
    "The curve of the picture %s cannot be followed round: somewhere it comes too close to itself or turns too "
    "sharply. Smooth it and try again.";
inline constexpr std::string_view kNoCentrePattern =
    "图片 %s 找不到中心点, 中心点是用铅笔, 纯红色前景色, 5像素宽, 在封闭曲线内画一个点\n"
    "The picture %s has no centre dot: draw a pure red dot, about 5 pixels wide, inside the closed curve.";
inline constexpr std::string_view kCentreOutsidePattern =
    "图片 %s 中心点不在封闭曲线内部\nThe red centre dot of the picture %s is not inside the closed curve.";

// What the ink of a drawing must form (see CurveShape.h).
inline constexpr std::string_view kNoCurvePattern =
    "图片 %s 里没有曲线，请用黑色或灰色画一条封闭曲线\n"
    "The picture %s holds no curve: draw one closed curve in black or grey.";
inline constexpr std::string_view kGroundNotWhitePattern =
    "图片 %s 的底色不是纯白色，请用纯白色作底色\n"
    "The ground of the picture %s is not pure white: use white (255, 255, 255) for the ground.";
inline constexpr std::string_view kSeveralCurvesPattern =
    "图片 %s 里有不止一条曲线：在 %r 处还有别的笔迹，只能画一条封闭曲线\n"
    "The picture %s holds more than one curve: there is other ink at %r. Draw exactly one closed curve.";
inline constexpr std::string_view kDotTouchesCurvePattern =
    "图片 %s 的红色中心点碰到了曲线（在 %r 处），请把中心点画在曲线里面，不要碰到曲线\n"
    "The red centre dot of the picture %s touches the curve at %r: draw the dot inside the curve, apart from it.";
inline constexpr std::string_view kCutByEdgePattern =
    "图片 %s 的曲线被图片边缘切断了（在 %r 处），请把整条曲线画在图片里面\n"
    "The curve of the picture %s is cut by the edge of the picture at %r: draw the whole curve inside the picture.";
inline constexpr std::string_view kNotClosedPattern =
    "图片 %s 的曲线没有封闭，请把曲线的两端连起来\n"
    "The curve of the picture %s is not closed: join its two ends.";
inline constexpr std::string_view kSeveralAreasPattern =
    "图片 %s 的曲线碰到或穿过了自己，围成了不止一个区域（另一个区域在 %r 处）\n"
    "The curve of the picture %s touches or crosses itself and encloses more than one area (another one at %r): "
    "draw one curve that does not touch itself.";

// Failures the run must not keep quiet, in the same style: %s is a path, %r
// a one-line English reason.
inline constexpr std::string_view kUnreadableDrawingPattern = "无法读取图片 %s\nCannot read the picture: %r";
// %z is the reason in Chinese, %r in English.
inline constexpr std::string_view kDrawingLoadPattern =
    "加载图片%s失败，请检查图片格式，位深度，尺寸是否符合要求：%z\nCannot load the picture %s: %r.";
inline constexpr std::string_view kWriteFailedPattern =
    "轮廓文件 %s 写入失败\nCannot write the outline file %s: %r";
inline constexpr std::string_view kDrawingStepFailedPattern = "图片 %s 处理失败\nProcessing the picture %s failed: %r";
inline constexpr std::string_view kShapeFailedPattern =
    "图片 %s 的轮廓不能生成形状文件(.wshp)\nThe outline of the picture %s cannot be made into a shape: %r";
// %s and %t are the two drawings, %o the outline file both would write.
inline constexpr std::string_view kNameCollisionPattern =
    "图片 %s 和 %t 会写同一个轮廓文件 %o，请给其中一个改名\n"
    "The pictures %s and %t would both write the outline file %o: rename one of them.";

// Every %c of the pattern whose letter c is given becomes its text.
std::string FillFields(std::string_view pattern, std::initializer_list<std::pair<char, std::string_view>> fields);

// Every %s of the pattern becomes the path, every %r the reason.
std::string FillMessage(std::string_view pattern, std::string_view path, std::string_view reason = {});

// The final count, "%d" replaced by the number of drawings; with a shape
// count, the wording that also counts shapes.
std::string FinalCountMessage(size_t drawings, std::optional<size_t> shapes = std::nullopt);

// "(x, y)": a pixel of a drawing, x from the left, y from the top.
std::string PositionText(int x, int y);
