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
inline constexpr char kDrawingRules[] = "轮廓图片必须是BMP格式文件，24位或者32位都可以。 尺寸固定为 600 X 600 ";
inline constexpr char kGenerate[] = "生成(.WPOLY)轮廓文件";
inline constexpr char kAlsoWshp[] = "同时生成.WSHP形状文件(also make .wshp shapes)";
inline constexpr char kFolderBrowserTitle[] = "请选择文件所在的目录";

// String 101 and the About box, template 100.
inline constexpr char kAboutMenuItem[] = "关于 Tracewright(&A)...";
inline constexpr char kAboutCaption[] = "关于 Tracewright";
inline constexpr char kAboutVersion[] = "Tracewright 1.0 版";
inline constexpr char kOk[] = "确定";

}  // namespace texts
