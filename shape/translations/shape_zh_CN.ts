<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>版本:</translation>
    </message>
    <message>
        <source>Licence:</source>
        <translation>许可:</translation>
    </message>
    <message>
        <source>Your shape library:</source>
        <translation>我的形状库:</translation>
    </message>
    <message>
        <source>&amp;Open folder...</source>
        <translation>打开文件夹(&amp;O)...</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>GPL-3.0-or-later. Plivet is free software: you may redistribute it and/or modify it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes with no warranty.</source>
        <translation>GPL-3.0-or-later。Plivet 是自由软件：您可以按照 GNU 通用公共许可证第 3 版或（由您选择的）任何更新版本的条款重新发布和/或修改它。本软件不提供任何担保。</translation>
    </message>
    <message>
        <source>No program here opens folders. Your shapes are in:
%1</source>
        <translation>这里没有能打开文件夹的程序。您的形状在:
%1</translation>
    </message>
</context>
<context>
    <name>CBmpOptionDlg</name>
    <message>
        <source>24 bits R8 G8 B8</source>
        <translation>24位 R8 G8 B8</translation>
    </message>
    <message>
        <source>32 bits X8 R8 G8 B8</source>
        <translation>32位 X8 R8 G8 B8</translation>
    </message>
    <message>
        <source>32 bits A8 R8 G8 B8</source>
        <translation>32位 A8 R8 G8 B8</translation>
    </message>
    <message>
        <source>BMP options</source>
        <translation>BMP选项</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CNewShapeDlg</name>
    <message>
        <source>New shape from picture</source>
        <translation>从图片新建形状</translation>
    </message>
    <message>
        <source>Choose a picture or an SVG file, or type a text and choose its font.</source>
        <translation>请选择一张图片或一个 SVG 文件，或输入文字并选择字体。</translation>
    </message>
    <message>
        <source>&amp;Picture or SVG file...</source>
        <translation>图片或 SVG 文件(&amp;P)...</translation>
    </message>
    <message>
        <source>The chosen file</source>
        <translation>选中的文件</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>文字(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>字体(&amp;F):</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>字体样式</translation>
    </message>
    <message>
        <source>&amp;Show outline</source>
        <translation>显示轮廓(&amp;S)</translation>
    </message>
    <message>
        <source>The picture with its outline and centre</source>
        <translation>图片及其轮廓和中心点</translation>
    </message>
    <message>
        <source>What was found</source>
        <translation>找到的结果</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>名称(&amp;N):</translation>
    </message>
    <message>
        <source>&amp;Make shape</source>
        <translation>生成形状(&amp;M)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Looking for the outline...</source>
        <translation>正在查找轮廓...</translation>
    </message>
    <message>
        <source>the text &quot;%1&quot;</source>
        <translation>文字“%1”</translation>
    </message>
    <message>
        <source>No shape can be made from %1: %2</source>
        <translation>无法从 %1 生成形状: %2</translation>
    </message>
    <message>
        <source>The red dot gives the centre. Drag it, or click inside the outline, to move it.</source>
        <translation>中心点取自红点。拖动它，或在轮廓内点击，可以移动它。</translation>
    </message>
    <message>
        <source>The centre is chosen for the shape. Drag it, or click inside the outline, to move it.</source>
        <translation>中心点已为形状选好。拖动它，或在轮廓内点击，可以移动它。</translation>
    </message>
    <message>
        <source>The centre is where you put it. Drag it, or click inside the outline, to move it.</source>
        <translation>中心点在你放的位置。拖动它，或在轮廓内点击，可以移动它。</translation>
    </message>
    <message>
        <source>Left out: %1.</source>
        <translation>未采用: %1。</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1。</translation>
    </message>
    <message>
        <source>Give the shape a name.</source>
        <translation>请给形状起个名字。</translation>
    </message>
    <message>
        <source>A shape&apos;s name cannot hold &quot;/&quot;. Choose another name.</source>
        <translation>形状的名称不能含有“/”，请换一个名称。</translation>
    </message>
    <message>
        <source>A shape&apos;s name cannot start with &quot;.&quot;. Choose another name.</source>
        <translation>形状的名称不能以“.”开头，请换一个名称。</translation>
    </message>
    <message>
        <source>Your library holds a shape called %1 already. Replace it?</source>
        <translation>您的形状库中已有名为 %1 的形状, 要替换吗?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>替换(&amp;R)</translation>
    </message>
    <message>
        <source>Checking the outline...</source>
        <translation>正在检查轮廓...</translation>
    </message>
    <message>
        <source>Compiling the shape...</source>
        <translation>正在生成形状...</translation>
    </message>
    <message>
        <source>Adding the shape to your library...</source>
        <translation>正在把形状加入形状库...</translation>
    </message>
    <message>
        <source>The shape was not made: %1</source>
        <translation>未能生成形状: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was added to your library; %2.</source>
        <translation>“%1”已加入形状库；%2。</translation>
    </message>
</context>
<context>
    <name>CShapeDlg</name>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>变形(&amp;A)</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>显示:</translation>
    </message>
    <message>
        <source>Show Both</source>
        <translation>同时显示</translation>
    </message>
    <message>
        <source>Show Only Src</source>
        <translation>仅原图</translation>
    </message>
    <message>
        <source>Show Only Dst</source>
        <translation>仅目标图</translation>
    </message>
    <message>
        <source>Detail:</source>
        <translation>细节:</translation>
    </message>
    <message>
        <source>horizontal</source>
        <translation>横向</translation>
    </message>
    <message>
        <source>vertical</source>
        <translation>竖向</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>角度:</translation>
    </message>
    <message>
        <source>BkColor:</source>
        <translation>填充背景色:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>预览:</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>请等待...</translation>
    </message>
    <message>
        <source>loading resource...</source>
        <translation>正在加载资源请等待...</translation>
    </message>
    <message>
        <source>open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>shapes</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>choose a shape</source>
        <translation>选择形状</translation>
    </message>
    <message>
        <source>video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Open WPOLY folder</source>
        <translation>打开WPOLY目录</translation>
    </message>
    <message>
        <source>WSHP made 0/1</source>
        <translation>WSHP生成 0/1</translation>
    </message>
    <message>
        <source>emergence</source>
        <translation>羽化边缘</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>打开图片(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>保存图片(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Import shape...</source>
        <translation>导入形状(&amp;I)...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Open picture</source>
        <translation>打开图片</translation>
    </message>
    <message>
        <source>Save Result picture</source>
        <translation>保存变形图片</translation>
    </message>
    <message>
        <source>shapes and doc.</source>
        <translation>作品集,形状资源</translation>
    </message>
    <message>
        <source>The deformed picture has not been saved. Save it?</source>
        <translation>变形图像还没有保存, 要保存吗?</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>不保存(&amp;D)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Apply failed: %1</source>
        <translation>变形失败: %1</translation>
    </message>
    <message>
        <source>Cannot open the picture %1
%2</source>
        <translation>无法打开图片 %1
%2</translation>
    </message>
    <message>
        <source>%1 exists already. Replace it?</source>
        <translation>%1 已存在, 要替换吗?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>替换(&amp;R)</translation>
    </message>
    <message>
        <source>The shape %1 exists already. Replace it?</source>
        <translation>形状 %1 已存在, 要替换吗?</translation>
    </message>
    <message>
        <source>&amp;Recent pictures</source>
        <translation>最近的图片(&amp;R)</translation>
    </message>
    <message>
        <source>The picture is still being deformed. Save the result when it is done?</source>
        <translation>图片还在变形中, 完成后要保存结果吗?</translation>
    </message>
    <message>
        <source>&amp;New shape from picture...</source>
        <translation>从图片新建形状(&amp;N)...</translation>
    </message>
</context>
<context>
    <name>CVideoDlg</name>
    <message>
        <source>Make YUV</source>
        <translation>生成YUV</translation>
    </message>
    <message>
        <source>Split YUV</source>
        <translation>切分YUV</translation>
    </message>
    <message>
        <source>Merge and transcode</source>
        <translation>合并转码</translation>
    </message>
    <message>
        <source>Open several YUV...</source>
        <translation>打开多个YUV...</translation>
    </message>
    <message>
        <source>Merge YUV</source>
        <translation>合并YUV</translation>
    </message>
    <message>
        <source>Encode</source>
        <translation>编码</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>打开(&amp;O)...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>IPrompts</name>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>PictureFilters</name>
    <message>
        <source>Shapes (%1)</source>
        <translation>形状 (%1)</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>图片 (%1)</translation>
    </message>
    <message>
        <source>Pictures and SVG files (%1)</source>
        <translation>图片和 SVG 文件 (%1)</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
