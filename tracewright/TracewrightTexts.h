// The user texts of Tracewright, exactly as the program words them. The batch
// run's own messages live with the run (outline/BatchMessages.h).
#pragma once

namespace texts {

inline constexpr char kProgramName[] = "Tracewright";  // title of the standard message boxes
inline constexpr char kVersion[] = "1.0";
inline constexpr char kPromptCaption[] = "提示";

// Main window, template 102.
inline constexpr char kWindowCaption[] = "轮廓(wpoly)文件生成工具";
inline constexpr char kResourceDirLabel[] = "资源目录：";
inline constexpr char kChooseDir[] = "设置资源所在目录...";
inline constexpr char kDrawingRules[] =
    "轮廓图片必须是BMP格式文件，24位或者32位都可以。 尺寸固定为 600 X 600 。"
    "纯白底上只画一条封闭曲线（黑色或灰色，最宽 8 像素，不碰到自己，不碰到图片边缘），"
    "曲线里面画一个纯红色中心点，不要碰到曲线。\n"
    "A drawing is a 600 x 600 BMP of 24 or 32 bits: one closed black or grey curve, up to 8 pixels wide, "
    "on pure white, touching neither itself nor the edge, and one pure red dot inside it, apart from the curve.";
inline constexpr char kGenerate[] = "生成(.WPOLY)轮廓文件";
inline constexpr char kAlsoWshp[] = "同时生成.WSHP形状文件(also make .wshp shapes)";
inline constexpr char kFolderBrowserTitle[] = "请选择文件所在的目录";

// String 101 and the About box, template 100.
inline constexpr char kAboutMenuItem[] = "关于 Tracewright(&A)...";
inline constexpr char kAboutCaption[] = "关于 Tracewright";
inline constexpr char kAboutVersion[] = "Tracewright 1.0 版";
inline constexpr char kOk[] = "确定";

}  // namespace texts
