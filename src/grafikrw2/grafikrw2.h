/* GrafikRW2: the image-file library. It keeps device-independent bitmaps
 * (DIBs) in memory and writes them to files in twelve raster formats. The
 * interface is plain C so that the library can be loaded and called from any
 * language; its texts are zero-terminated strings in the locale's 8-bit
 * encoding. */
#ifndef GRAFIKRW2_H
#define GRAFIKRW2_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define GRAFIKRW2_API __attribute__((visibility("default")))
#else
#define GRAFIKRW2_API
#endif

/* One DIB as the library describes it: 1084 bytes, passed by value. Callers
 * read BitmapInfo (a BITMAPINFOHEADER followed by its colour table) and Bits
 * (the bottom-up pixel rows, each padded to four bytes); the rest is the
 * library's. The memory behind both pointers belongs to the library from
 * newdib until deldib. A record whose BitmapInfo is null is empty: newdib
 * returns it for sizes it cannot or will not hold. Packed to four bytes so
 * that the record keeps its size on 64-bit systems, where the two pointers
 * sit at offsets 0 and 16 (0 and 12 on 32-bit systems). */
#pragma pack(push, 4)
typedef struct TDibRecord {
    void* BitmapInfo;
    int32_t Width;
    int32_t Height;
    void* Bits;
    uint32_t Magic;
    uint32_t BitCount;
    uint64_t ImageSize;
    uint8_t Reserved[1084 - 2 * sizeof(void*) - 24];
} TDibRecord;
#pragma pack(pop)

/* BITMAPINFOHEADER as found at TDibRecord.BitmapInfo. */
#pragma pack(push, 2)
typedef struct TDibInfoHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
} TDibInfoHeader;
#pragma pack(pop)

/* Format codes understood by SaveDib, in the order of the save filter. */
enum {
    DIB_FORMAT_BMP = 3,
    DIB_FORMAT_DIB = 4,
    DIB_FORMAT_GIF = 5,
    DIB_FORMAT_IFF = 6,
    DIB_FORMAT_JIF = 7,
    DIB_FORMAT_JPG = 8,
    DIB_FORMAT_LBM = 9,
    DIB_FORMAT_PCX = 10,
    DIB_FORMAT_RLE = 11,
    DIB_FORMAT_TGA = 12,
    DIB_FORMAT_TIF = 13,
    DIB_FORMAT_JP2 = 14
};

/* The save dialog's filter: "description|pattern" pairs joined by "|", one
 * pair per writable format in the order of the format codes. Static text;
 * never freed by the caller. */
GRAFIKRW2_API const char* GetDIBSaveFilter(void);

/* Creates a zero-filled DIB. Only 24 bits per pixel are supported; the two
 * reserved arguments must be 0. Returns an empty record (BitmapInfo null)
 * for a width or height below 1, an unsupported bit count, non-zero reserved
 * arguments, or a size that cannot be allocated. */
GRAFIKRW2_API TDibRecord newdib(int32_t width, int32_t height, int32_t bitCount, int32_t reserved1,
                                int32_t reserved2);

/* Writes the DIB to fileName in the format of formatCode. An existing file
 * of that name is replaced only once the new one is complete; on failure it
 * is left as it was. Failures (empty DIB, unknown code, a file that cannot be
 * written) are reported once through the error handler, by default as an
 * error box parented to the window whose native handle is window (0: no
 * parent). Returns 1 on success, 0 on failure. */
GRAFIKRW2_API int32_t SaveDib(TDibRecord dib, const char* fileName, int32_t formatCode,
                              uintptr_t window);

/* Releases what newdib allocated. An empty record is ignored. */
GRAFIKRW2_API int32_t deldib(TDibRecord dib);

/* Receives each failure of SaveDib: the window handle that SaveDib was given
 * and the message (UTF-8). */
typedef void (*TDibErrorHandler)(uintptr_t window, const char* message, void* context);

/* Replaces the error box by handler (tests, batch use); a null handler
 * restores the error box. */
GRAFIKRW2_API void SetDibErrorHandler(TDibErrorHandler handler, void* context);

#ifdef __cplusplus
}
#endif

#endif
