# The tests that need neither a display nor a print server: the formula
# engine, the renderer, the encoders, the image-file library and
# plotwerk-render. They run again in the build with the portable extended
# number (scripts/test.sh) and for arm64 (scripts/test-arm64.sh). Sourced;
# sets
#   in_process_tests  the tests that exercise the code they link;
#   render_tests      the tests that run plotwerk-render as a child process:
#                     for arm64, the build machine's tests run the arm64
#                     program under qemu and hold it to the same images;
# and ctest -R patterns for each and for both.
# (analysis_text_points_json stays out: it validates against the schema with
# Python, a child process that a test under qemu cannot start.)
in_process_tests=(
  formula_parser formula_eval formula_compiled formula_fault formula_portable_extended
  formula_extended_text formula_number_separator
  document_file document_refusals
  analysis_derivative analysis_special_points analysis_value_table
  json_text analysis_text_value_table_csv
  analysis_view_number_text analysis_view_plot_marks analysis_view_point_list
  plot_number_format plot_frame plot_curves plot_qpainter_canvas plot_scale_marks plot_banded_draw
  plot_derivative_curves
  view_mapping view_text view_trace view_change
  output_png_encoder output_svg_document
  grafikrw2_formats grafikrw2_record grafikrw2_failures grafikrw2_resolution
  session_undo_history session_recent_files
)
render_tests=(render_cli_pixels render_cli_vector render_cli_errors render_cli_documents
              render_cli_points render_cli_table render_cli_locales)
in_process_pattern="^($(IFS='|'; echo "${in_process_tests[*]}"))\$"
render_pattern="^($(IFS='|'; echo "${render_tests[*]}"))\$"
display_free_pattern="^($(IFS='|'; echo "${in_process_tests[*]}|${render_tests[*]}"))\$"
