# The fuzz targets, shared by fuzz/CMakeLists.txt (libFuzzer binaries) and
# tests/robustness/CMakeLists.txt (replays in the other builds):
# name:source:corpus, the corpus being the seed folder and the dictionary's
# name (tests/data/fuzz-<corpus with dashes>/ holds saved findings).
set(ARBELON_FUZZ_TARGETS
  "fuzz_archive:FuzzArchive:archive"
  "fuzz_site_structure:FuzzSiteStructure:site_structure"
  "fuzz_site_check:FuzzSiteCheck:site_structure"
  "fuzz_links:FuzzLinks:links"
  "fuzz_block_json:FuzzBlockJson:block_json"
  "fuzz_preview:FuzzPreview:preview"
  "fuzz_embedder:FuzzEmbedder:embedder")
# Where the fuzz_seeds test and fuzz/run.sh write the generated seeds.
set(ARBELON_SEED_DIR "${CMAKE_BINARY_DIR}/fuzz-seeds")
