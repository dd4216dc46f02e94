# The engine's folders use no widget and no printer module of Qt: a file
# that names one fails the build (the include path of the engine has no
# widget headers either; this catches the module-qualified forms too).
set(_engine core words puzzles placement fill clues grid files print office)
set(_bad "")
foreach(_dir ${_engine})
  file(GLOB _files ${SOURCE_DIR}/src/${_dir}/*.cpp ${SOURCE_DIR}/src/${_dir}/*.h)
  foreach(_f ${_files})
    file(STRINGS ${_f} _hits REGEX "#[ \t]*include[ \t]*[<\"](QtWidgets|QtPrintSupport|QtSvgWidgets|QtCharts)?/?(QWidget|QApplication|QDialog|QPrinter|QPrintDialog|QPrintPreviewWidget|QMainWindow|QMessageBox|QtWidgets|QtPrintSupport)[>\"/]")
    if(_hits)
      string(APPEND _bad "  ${_f}: ${_hits}\n")
    endif()
  endforeach()
endforeach()
if(_bad)
  message(FATAL_ERROR "Engine files that use widgets or the printer module:\n${_bad}")
endif()
