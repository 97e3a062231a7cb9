#!/usr/bin/env bash
# The pictures of the format measurement, written by ImageMagick into the
# folder given (handmade.py adds the kinds it cannot write). A command that
# ImageMagick cannot carry out leaves its file out.
#   make_pictures.sh FOLDER
mkdir -p "$1" && cd "$1"
ROSE=(-size 64x48 gradient:red-blue -fill white -draw "circle 20,20 30,20" -fill "rgb(20,200,40)" -draw "rectangle 40,5 60,40")
ALPHA=("${ROSE[@]}" -alpha set -channel A -fx "i/w" +channel)
SRGB=/usr/share/color/icc/ghostscript/srgb.icc
CMYK=/usr/share/color/icc/ghostscript/default_cmyk.icc
A98=/usr/share/color/icc/ghostscript/a98.icc
c() { convert "$@"; }
# BMP kinds
c "${ROSE[@]}" -alpha off BMP3:bmp-24.bmp
c "${ROSE[@]}" -alpha off BMP2:bmp-os2-core-24.bmp
c "${ROSE[@]}" -alpha off -type Palette BMP3:bmp-8-palette.bmp
c "${ROSE[@]}" -alpha off -type Palette BMP2:bmp-os2-core-8.bmp
c "${ROSE[@]}" -alpha off -colors 16 BMP3:bmp-4-palette.bmp
c "${ROSE[@]}" -alpha off -monochrome BMP3:bmp-1-mono.bmp
c "${ROSE[@]}" -alpha off -type Palette -compress RLE BMP3:bmp-rle8.bmp
c "${ROSE[@]}" -alpha off -colors 16 -compress RLE BMP3:bmp-rle4.bmp
c "${ROSE[@]}" -alpha off -define bmp:subtype=RGB565 bmp-16-565.bmp
c "${ROSE[@]}" -alpha off -define bmp:subtype=RGB555 bmp-16-555.bmp
c "${ALPHA[@]}" -define bmp:subtype=ARGB4444 bmp-16-argb4444.bmp
c "${ALPHA[@]}" -define bmp:subtype=ARGB1555 bmp-16-argb1555.bmp
c "${ALPHA[@]}" BMP:bmp-32-alpha-v5.bmp
c "${ROSE[@]}" -alpha off -type TrueColor BMP:bmp-24-v5.bmp
c "${ROSE[@]}" -alpha off -type Palette BMP:bmp-8-v5.bmp
c -size 10x10 xc:orange BMP3:bmp-10x10.bmp
c -size 6000x4000 gradient:red-blue BMP3:bmp-6000x4000.bmp
# other formats
c "${ROSE[@]}" -quality 80 webp-lossy.webp
c "${ALPHA[@]}" -define webp:lossless=true webp-lossless-alpha.webp
c "${ALPHA[@]}" -quality 80 webp-lossy-alpha.webp
c -delay 10 "${ROSE[@]}" \( -size 64x48 xc:green \) -loop 0 webp-animated.webp
c "${ROSE[@]}" -quality 90 heic-8bit.heic
c "${ROSE[@]}" -quality 90 avif-8bit.avif
c "${ROSE[@]}" -depth 10 -quality 90 avif-10bit.avif
c "${ALPHA[@]}" -quality 90 avif-alpha.avif
c "${ROSE[@]}" -profile $SRGB -profile $A98 -quality 90 heic-adobergb-profile.heic
c "${ROSE[@]}" -compress lzw tiff-lzw.tif
c "${ROSE[@]}" -compress zip -depth 16 tiff-16bit-zip.tif
c "${ALPHA[@]}" tiff-alpha.tif
c "${ROSE[@]}" -compress jpeg -quality 90 tiff-jpeg.tif
c "${ROSE[@]}" -alpha off -colors 16 tiff-palette.tif
c "${ROSE[@]}" -define tiff:tile-geometry=16x16 tiff-tiled.tif
c "${ROSE[@]}" -orient RightTop tiff-orient-righttop.tif
c "${ROSE[@]}" -profile $SRGB -profile $CMYK tiff-cmyk-profile.tif
c "${ROSE[@]}" \( -size 32x32 xc:blue \) tiff-two-pages.tif
c "${ROSE[@]}" -depth 32 -define quantum:format=floating-point tiff-float.tif
c "${ROSE[@]}" -profile $SRGB -profile $A98 tiff-adobergb-profile.tif
c "${ROSE[@]}" gif-plain.gif
c "${ROSE[@]}" -interlace GIF gif-interlaced.gif
c "${ALPHA[@]}" -channel A -threshold 50% +channel gif-transparent.gif
c -delay 10 "${ROSE[@]}" \( -size 64x48 xc:green \) -loop 0 gif-animated.gif
c "${ROSE[@]}" -profile $SRGB -profile $CMYK -quality 92 jpeg-cmyk-profile.jpg
c "${ROSE[@]}" -colorspace CMYK -quality 92 jpeg-cmyk-plain.jpg
c "${ROSE[@]}" -quality 90 jpeg-whole.jpg
head -c $(( $(stat -c %s jpeg-whole.jpg) - 2 )) jpeg-whole.jpg > jpeg-no-end-marker.jpg
c "${ROSE[@]}" -quality 90 -interlace JPEG jpeg-progressive.jpg
head -c $(( $(stat -c %s jpeg-progressive.jpg) - 2 )) jpeg-progressive.jpg > jpeg-progressive-no-end-marker.jpg
head -c $(( $(stat -c %s jpeg-whole.jpg) * 2 / 3 )) jpeg-whole.jpg > jpeg-truncated.jpg
c "${ROSE[@]}" -quality 90 -orient RightTop jpeg-exif-orient.jpg
c jpeg-exif-orient.jpg png-raw-profile-exif.png
c "${ROSE[@]}" -profile $SRGB -profile $A98 png-adobergb-profile.png
# formats not read
c "${ROSE[@]}" not-jp2.jp2
c "${ROSE[@]}" not-psd.psd
c "${ROSE[@]}" -resize 32x32 not-ico.ico
c "${ROSE[@]}" not-ppm.ppm
c "${ROSE[@]}" not-pdf.pdf 2>/dev/null || true
printf '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>' > not-svg.svg
printf 'hello, not a picture' > not-text.txt
