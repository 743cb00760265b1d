# CPack settings for the Debian package. dpkg-shlibdeps derives the
# dependencies on every library the program and the image-file library link;
# only what it cannot see is named here: the fonts the plot's faces map to and
# the packages holding the Qt plugins that are loaded at run time.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plotwerk)
set(CPACK_PACKAGE_VENDOR Vantlo)
set(CPACK_PACKAGE_CONTACT "Vantlo <plotwerk@vantlo.de>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "function plotter with a German user interface")
set(CPACK_PACKAGE_DESCRIPTION
"Plotwerk draws up to three functions y = f(x) with axes, scale marks, a grid
and the function terms, prints the diagram at its true size and saves it in
twelve raster image formats (BMP, RLE, DIB, GIF, IFF/LBM, JPEG, JFIF, PCX,
TGA, TIFF and JPEG 2000). Its user interface is German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Qt loads its platform plugin (the window system) and the JPEG reader (the
# about box's logo) at run time, so no linked library shows the packages that
# hold them. Whichever package owns a plugin is named, unless it is the one
# that holds Qt's GUI library, which dpkg-shlibdeps names already.
function(plotwerk_owning_package path out)
  set(${out} "" PARENT_SCOPE)
  find_program(PLOTWERK_DPKG_QUERY dpkg-query)
  if(NOT PLOTWERK_DPKG_QUERY OR NOT EXISTS "${path}")
    return()
  endif()
  file(REAL_PATH "${path}" _real)
  foreach(candidate IN ITEMS "${path}" "${_real}")
    execute_process(COMMAND ${PLOTWERK_DPKG_QUERY} -S "${candidate}"
                    OUTPUT_VARIABLE _owner RESULT_VARIABLE _rc ERROR_QUIET)
    if(_rc EQUAL 0 AND _owner MATCHES "^([^:, ]+)")
      set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

set(_runtime_depends fonts-liberation)
get_target_property(_qt_gui_library Qt6::Gui LOCATION)
plotwerk_owning_package("${_qt_gui_library}" _qt_gui_package)
foreach(plugin IN ITEMS platforms/libqxcb.so imageformats/libqjpeg.so)
  plotwerk_owning_package("${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin}" _package)
  if(_package AND NOT _package STREQUAL _qt_gui_package)
    list(APPEND _runtime_depends ${_package})
  endif()
endforeach()
list(REMOVE_DUPLICATES _runtime_depends)
list(JOIN _runtime_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-")

include(CPack)
