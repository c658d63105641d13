// Graphics: device contexts, brushes, pens, fonts, text and bitmaps, drawn on
// the device screen (240 x 320, 32 bits, 96 dots per inch).
#pragma once
#include <windef.h>

// C linkage keeps the graphics entry points unmangled, so they bind to the platform's exports by
// their plain names.
#define WINGDIAPI extern "C"

// CLR_INVALID is the colour-call failure value. It cannot be confused with a real colour, because
// RGB never sets the top byte.
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFL
// HGDI_ERROR is -1 in handle form, distinct from NULL. A result checked only against NULL does not
// catch it.
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)

// Object types (GetObjectType).
#define OBJ_PEN 1
// The object-type codes are not dense (4, 5 and 9 are absent), so do not use them as array
// indices.
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// Stock objects.
#define WHITE_BRUSH 0
// These are indices for GetStockObject. Stock objects belong to the system and are not passed to
// DeleteObject.
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
// HOLLOW_BRUSH is the same index as NULL_BRUSH.
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
// The font indices leave gaps after the pens, so loops over stock indices must skip the unused
// values.
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// Brushes.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
// lbHatch is ignored for BS_SOLID and BS_NULL, which are the only two styles defined here.
typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  LONG lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

// Pens.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5
// Pen width is carried in lopnWidth.x; the y member is not used for width.
typedef struct tagLOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

// Background modes.
#define TRANSPARENT 1
// These are the two values SetBkMode accepts and GetBkMode returns. TRANSPARENT leaves the
// background under text and dashed lines untouched.
#define OPAQUE 2

// Device capabilities.
#define HORZRES 8
// These are indices for GetDeviceCaps, not values. Each call returns one number for the given
// device context.
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// Fonts.
#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64

// Weights run in steps of 100. FW_DONTCARE (0) lets the font mapper choose.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

// Pitch occupies the low bits and family bits 4 to 7; they are ORed into lfPitchAndFamily.
// VARIABLE_PITCH | FF_SWISS is 0x22.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE (0 << 4)
#define FF_ROMAN (1 << 4)
#define FF_SWISS (2 << 4)
#define FF_MODERN (3 << 4)
#define FF_SCRIPT (4 << 4)
#define FF_DECORATIVE (5 << 4)

// A negative lfHeight asks for a character height and a positive one for a cell height; lfWidth 0
// keeps the font's own aspect.
typedef struct tagLOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // The face name holds at most 31 characters plus the terminator, within LF_FACESIZE.
  WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *PLOGFONTW, *LPLOGFONTW;
typedef LOGFONTW LOGFONT;
typedef LPLOGFONTW LPLOGFONT;

// Font enumeration hands each family as an ENUMLOGFONTW, whose first member
// is the LOGFONTW the callback is declared with.
typedef struct tagENUMLOGFONTW {
  // Because the LOGFONTW comes first, a FONTENUMPROCW may cast its const LOGFONTW* argument to
  // ENUMLOGFONTW* to read the full name and style.
  LOGFONTW elfLogFont;
  WCHAR elfFullName[LF_FULLFACESIZE];
  WCHAR elfStyle[LF_FACESIZE];
} ENUMLOGFONTW, *LPENUMLOGFONTW;
typedef ENUMLOGFONTW ENUMLOGFONT;

// tmPitchAndFamily bits.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

typedef struct tagTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICW, *PTEXTMETRICW, *LPTEXTMETRICW;
typedef TEXTMETRICW TEXTMETRIC;
typedef LPTEXTMETRICW LPTEXTMETRIC;

// One of these arrives as the DWORD argument of a font enumeration callback.
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

// Returning nonzero continues the enumeration. Returning 0 stops it, and EnumFontFamiliesW returns
// the callback's last value.
typedef int(CALLBACK* FONTENUMPROCW)(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM);
typedef FONTENUMPROCW FONTENUMPROC;

// Text output.
#define ETO_OPAQUE 0x0002
// Both use ExtTextOutW's rect. ETO_OPAQUE fills it with the background colour first, and
// ETO_CLIPPED keeps the text inside it.
#define ETO_CLIPPED 0x0004

// Raster operations of BitBlt.
#define SRCCOPY 0x00CC0020
// These raster codes go in BitBlt's rop. PatBlt uses only those without a source, such as PATCOPY,
// DSTINVERT, BLACKNESS and WHITENESS.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define PATCOPY 0x00F00021
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// GetObject fills this for a bitmap. bmWidthBytes is the byte stride of one row and can exceed
// bmWidth * bmBitsPixel / 8.
typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

// Regions: what CombineRgn and the region calls answer.
#define ERROR 0
// The region calls return these complexity codes. ERROR is 0, which also serves as the failure
// value for them.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
// RGN_COPY copies source1 into destination and ignores source2.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5
// Right and bottom are exclusive, so CreateRectRgn(0, 0, 10, 10) covers pixels 0 to 9 in each
// direction.
WINGDIAPI HRGN CreateRectRgn(int left, int top, int right, int bottom);
WINGDIAPI HRGN CreateRectRgnIndirect(const RECT* rect);
WINGDIAPI BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// The destination must already be a region handle; CombineRgn overwrites it rather than creating a
// new one, and may name one of the sources.
WINGDIAPI int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
WINGDIAPI int OffsetRgn(HRGN region, int x, int y);
WINGDIAPI int GetRgnBox(HRGN region, LPRECT rect);
WINGDIAPI BOOL PtInRegion(HRGN region, int x, int y);
WINGDIAPI BOOL RectInRegion(HRGN region, const RECT* rect);
WINGDIAPI BOOL EqualRgn(HRGN region1, HRGN region2);
WINGDIAPI int SelectClipRgn(HDC dc, HRGN region);
WINGDIAPI int GetClipRgn(HDC dc, HRGN region);
WINGDIAPI int GetClipBox(HDC dc, LPRECT rect);
WINGDIAPI int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
WINGDIAPI int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);

// Objects.
WINGDIAPI HGDIOBJ GetStockObject(int object);
// SelectObject returns the object that was selected before. Select it back before deleting the one
// you selected, because a selected object stays in use by the context.
WINGDIAPI HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
WINGDIAPI BOOL DeleteObject(HGDIOBJ object);
WINGDIAPI DWORD GetObjectType(HGDIOBJ object);
// size is the buffer's byte count, such as sizeof(LOGFONTW) for a font or sizeof(BITMAP) for a
// bitmap.
WINGDIAPI int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
// type takes one of the OBJ_ codes above.
WINGDIAPI HGDIOBJ GetCurrentObject(HDC dc, UINT type);
WINGDIAPI HBRUSH CreateSolidBrush(COLORREF color);
WINGDIAPI HPEN CreatePen(int style, int width, COLORREF color);
WINGDIAPI HFONT CreateFontIndirectW(const LOGFONTW* font);
// This takes the LOGFONTW members as separate arguments in the structure's order, ending with the
// face name.
WINGDIAPI HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                            DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                            DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName);
#define GetObject GetObjectW
#define CreateFontIndirect CreateFontIndirectW
#define CreateFont CreateFontW

// Device contexts.
WINGDIAPI HDC CreateCompatibleDC(HDC dc);
// DeleteDC is for contexts made by CreateCompatibleDC. A context from GetDC goes back through
// ReleaseDC instead.
WINGDIAPI BOOL DeleteDC(HDC dc);
WINGDIAPI int GetDeviceCaps(HDC dc, int index);
WINGDIAPI int SetBkMode(HDC dc, int mode);
WINGDIAPI int GetBkMode(HDC dc);
WINGDIAPI COLORREF SetBkColor(HDC dc, COLORREF color);
WINGDIAPI COLORREF GetBkColor(HDC dc);
WINGDIAPI COLORREF SetTextColor(HDC dc, COLORREF color);
WINGDIAPI COLORREF GetTextColor(HDC dc);

// Drawing.
WINGDIAPI BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
WINGDIAPI BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
WINGDIAPI BOOL Polygon(HDC dc, const POINT* points, int count);
WINGDIAPI BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
WINGDIAPI BOOL LineTo(HDC dc, int x, int y);
WINGDIAPI BOOL Polyline(HDC dc, const POINT* points, int count);
WINGDIAPI COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
WINGDIAPI COLORREF GetPixel(HDC dc, int x, int y);
// Pass the screen or window context, not a fresh memory context, to get a bitmap in the device's
// colour format.
WINGDIAPI HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// source is read at (sourceX, sourceY) over the same width and height; no stretching takes place.
WINGDIAPI BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                      DWORD rop);
WINGDIAPI BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// Text.
WINGDIAPI BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                           const int* advances);
// count is in characters, not bytes.
WINGDIAPI BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
// fit receives how many leading characters fit within maxExtent. advances receives the running
// extent after each character.
WINGDIAPI BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, int* fit, int* advances,
                                     LPSIZE size);
WINGDIAPI BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
WINGDIAPI int GetTextFaceW(HDC dc, int count, LPWSTR faceName);
// With family NULL, the callback runs once per family. With a family name, it runs once per style
// of that family.
WINGDIAPI int EnumFontFamiliesW(HDC dc, LPCWSTR family, FONTENUMPROCW callback, LPARAM context);
#define ExtTextOut ExtTextOutW
#define GetTextExtentPoint32 GetTextExtentPoint32W
#define GetTextExtentExPoint GetTextExtentExPointW
#define GetTextMetrics GetTextMetricsW
#define GetTextFace GetTextFaceW
#define EnumFontFamilies EnumFontFamiliesW
