<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Tracewright</source>
        <translation>关于 Tracewright</translation>
    </message>
    <message>
        <source>Tracewright version %1</source>
        <translation>Tracewright %1 版</translation>
    </message>
    <message>
        <source>GPL-3.0-or-later. Tracewright is free software: you may redistribute it and/or modify it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes with no warranty.</source>
        <translation>GPL-3.0-or-later。Tracewright 是自由软件：您可以按照 GNU 通用公共许可证第 3 版或（由您选择的）任何更新版本的条款重新发布和/或修改它。本软件不提供任何担保。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CTracewrightDlg</name>
    <message>
        <source>Resource folder:</source>
        <translation>资源目录：</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>设置资源所在目录(&amp;C)...</translation>
    </message>
    <message>
        <source>A drawing is a 600 x 600 BMP of 24 or 32 bits: one closed black or grey curve, up to 8 pixels wide, on pure white, touching neither itself nor the edge, and one pure red dot inside it, apart from the curve.</source>
        <translation>轮廓图片必须是BMP格式文件，24位或者32位都可以。 尺寸固定为 600 X 600 。纯白底上只画一条封闭曲线（黑色或灰色，最宽 8 像素，不碰到自己，不碰到图片边缘），曲线里面画一个纯红色中心点，不要碰到曲线。</translation>
    </message>
    <message>
        <source>Also make .wshp &amp;shapes</source>
        <translation>同时生成.WSHP形状文件(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Make (.WPOLY) outline files</source>
        <translation>生成(.WPOLY)轮廓文件(&amp;M)</translation>
    </message>
    <message>
        <source>Outline (wpoly) file maker</source>
        <translation>轮廓(wpoly)文件生成工具</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The files a run writes are listed here.</source>
        <translation>生成的文件会列在这里。</translation>
    </message>
    <message>
        <source>&amp;Add the shapes to my library</source>
        <translation>把形状加入我的形状库(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Open the studio</source>
        <translation>打开变形工作室(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;About Tracewright...</source>
        <translation>关于 Tracewright(&amp;A)...</translation>
    </message>
    <message>
        <source>Choose the folder of the drawings</source>
        <translation>请选择文件所在的目录</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Drawing %1 of %2: %3</source>
        <translation>第 %1 个图片（共 %2 个）：%3</translation>
    </message>
    <message>
        <source>Written in %1:</source>
        <translation>写入 %1 的文件：</translation>
    </message>
    <message>
        <source>No file was written.</source>
        <translation>没有写入任何文件。</translation>
    </message>
    <message>
        <source>Stopped at %1.</source>
        <translation>在 %1 处停止。</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>已取消。</translation>
    </message>
    <message>
        <source>Not reached:</source>
        <translation>没有处理的图片：</translation>
    </message>
    <message>
        <source>%1 shapes added to your library %2. The studio shows them when it starts.</source>
        <translation>已把 %1 个形状加入您的形状库 %2。变形工作室启动时会显示它们。</translation>
    </message>
</context>
</TS>
