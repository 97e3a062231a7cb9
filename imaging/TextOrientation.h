// Orientation that other programs write as text: an EXIF block as hex in
// ImageMagick's "Raw profile type exif" (or "APP1") PNG text, and XMP's
// tiff:Orientation (PNG's "XML:com.adobe.xmp" text, WebP's XMP chunk).
// Both are untrusted text: anything malformed gives nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The keyword's text is a raw profile: a newline, the profile's name, its
// byte count, then that many bytes as hex digits, whitespace anywhere.
// Fills `exif` with the TIFF bytes (an "Exif\0\0" start dropped) and gives
// true; false, `exif` untouched, for text that is not such a profile.
bool ExifFromRawProfile(std::string_view text, std::vector<uint8_t>& exif);

// tiff:Orientation in an XMP packet, as an attribute (tiff:Orientation="6")
// or an element (<tiff:Orientation>6</tiff:Orientation>); 0 when the packet
// states none from 1 to 8.
int32_t XmpOrientation(std::string_view xmp);
