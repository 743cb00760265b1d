// Loads the image-file library by its soname. The call is made from the
// program's own code, so the program's run path applies, as it would to a
// linked library: the build tree's folder, or /usr/lib/plotwerk once
// installed.
#include "output/export/image_library.h"

#include "output/render/output_failure.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#else
#include <QLibrary>
#endif

#include <string>

namespace plotwerk {

namespace {

[[noreturn]] void Unavailable(const std::string& why)
{
    throw EOutputFailure(EOutputFailure::TCause::Drawing,
                         "die Bilddateibibliothek GrafikRW2 l\u00E4sst sich nicht laden (" + why +
                             ")");
}

#ifdef Q_OS_UNIX
// dlopen from here, not through the toolkit: a library that the toolkit
// opens is searched in the toolkit's run path, not the program's.
void* Open()
{
    void* handle = ::dlopen("libGrafikRW2.so.1", RTLD_NOW | RTLD_GLOBAL);
    if (!handle)
        Unavailable(::dlerror());
    return handle;
}

void* Find(void* handle, const char* name)
{
    void* address = ::dlsym(handle, name);
    if (!address)
        Unavailable(std::string("es fehlt ") + name);
    return address;
}
#else
void* Open()
{
    static QLibrary library(QStringLiteral("GrafikRW2"));
    if (!library.load())
        Unavailable(library.errorString().toStdString());
    return &library;
}

void* Find(void* handle, const char* name)
{
    const auto address = static_cast<QLibrary*>(handle)->resolve(name);
    if (!address)
        Unavailable(std::string("es fehlt ") + name);
    return reinterpret_cast<void*>(address);
}
#endif

template <typename Function>
void Bind(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(Find(handle, name));
}

ImageLibrary Load()
{
    void* handle = Open();
    ImageLibrary library{};
    Bind(handle, "GetDIBSaveFilter", library.GetDIBSaveFilter);
    Bind(handle, "newdib", library.newdib);
    Bind(handle, "SaveDib", library.SaveDib);
    Bind(handle, "deldib", library.deldib);
    Bind(handle, "SetDibErrorHandler", library.SetDibErrorHandler);
    return library;
}

} // namespace

const ImageLibrary& TheImageLibrary()
{
    // A function-local static whose initialiser throws is tried again on the
    // next call.
    static const ImageLibrary library = Load();
    return library;
}

} // namespace plotwerk
