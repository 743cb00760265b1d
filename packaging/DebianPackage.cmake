# CPack settings for the Debian package. dpkg-shlibdeps derives the
# dependencies on every library the program and the image-file library link;
# only what it cannot see is named here: the fonts the plot's faces map to and
# the packages holding the Qt plugins that are loaded at run time.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plotwerk)
set(CPACK_PACKAGE_VENDOR Vantlo)
set(CPACK_PACKAGE_CONTACT "Vantlo Software <kontakt@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "function plotter with a German user interface")
set(CPACK_PACKAGE_DESCRIPTION
"Plotwerk draws up to three functions y = f(x) with axes, scale marks, a grid
and the function terms, prints the diagram at its true size and saves it in
twelve raster image formats (BMP, RLE, DIB, GIF, IFF/LBM, JPEG, JFIF, PCX,
TGA, TIFF and JPEG 2000), as PNG, or as an SVG or PDF vector drawing at its
true size; it also copies the diagram to the clipboard. plotwerk-render
draws the same diagrams from the command line, also from plot documents
(.plotwerk), several in one call. Its user interface is German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(PLOTWERK_WEB_ADDRESS)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PLOTWERK_WEB_ADDRESS}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Qt loads its platform plugin (the window system), the JPEG reader (the about
# box's logo) and the printing back end at run time, so no linked library
# shows the packages that hold them. Whichever package owns such a plugin is
# named, unless it also holds a Qt library the program links, which
# dpkg-shlibdeps names already.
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

set(_linked_qt_packages "")
foreach(module IN ITEMS Core Gui Widgets PrintSupport)
  if(TARGET Qt6::${module})
    get_target_property(_library Qt6::${module} LOCATION)
    plotwerk_owning_package("${_library}" _package)
    list(APPEND _linked_qt_packages ${_package})
  endif()
endforeach()

set(_runtime_depends fonts-liberation)
foreach(plugin IN ITEMS platforms/libqxcb.so imageformats/libqjpeg.so
                        printsupport/libcupsprintersupport.so)
  plotwerk_owning_package("${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin}" _package)
  if(_package AND NOT _package IN_LIST _linked_qt_packages)
    list(APPEND _runtime_depends ${_package})
  endif()
endforeach()
# Qt's own dialogs take their texts in the user's language from here.
list(APPEND _runtime_depends qt6-translations-l10n)
list(REMOVE_DUPLICATES _runtime_depends)
list(JOIN _runtime_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-")

include(CPack)
