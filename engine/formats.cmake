# The formats library: files and archives (read and written), the compressor and
# decompressor, log, tracked memory, text encoding, the run state and system information
# records, pixel formats, the image decoders and the audio decoders, with the image and
# audio codec libraries behind engine/platform/codecs/ (the PNG codec also writes the
# engine's screenshots). Pure code over POSIX files and the codec libraries; it links neither SDL nor OpenGL, so the archive packer
# and the fuzz targets run without a display. Its public headers, for the packer and other
# tools, are in engine/include/korvex/formats/.
# The system's stand-ins behind engine/platform/platform_*.h: engine/platform/posix/ or
# engine/platform/win32/ (with the helpers the Windows files share).
if(WIN32)
  set(KORVEX_SYSTEM win32)
  set(KORVEX_SYSTEM_FORMATS_SOURCES platform/win32/win32_text.cpp platform/win32/win32_handles.cpp)
else()
  set(KORVEX_SYSTEM posix)
  set(KORVEX_SYSTEM_FORMATS_SOURCES)
endif()
set(KORVEX_FORMATS_SOURCES
  core/archive_directory.cpp core/archive_key.cpp core/archive_member.cpp core/archive_paths.cpp
  core/archive_table.cpp core/archive_walk.cpp core/archive_writer.cpp core/compress.cpp core/decompress.cpp
  core/disk_file.cpp core/file_byte_source.cpp core/file_functions.cpp core/file_search.cpp
  core/folder_listing.cpp core/last_error.cpp core/log.cpp core/memory_byte_source.cpp core/paths.cpp core/run_state.cpp
  core/system_info.cpp
  core/text_encoding.cpp core/tracked_memory.cpp
  graphics/bmp_convert.cpp graphics/bmp_decoder.cpp graphics/bmp_rle.cpp graphics/dds_decoder.cpp
  graphics/decoder_input.cpp graphics/dxt_decompress.cpp graphics/image_decode.cpp
  graphics/jpeg_decoder.cpp graphics/png_decoder.cpp graphics/pixel_convert.cpp graphics/pixel_format.cpp
  graphics/raw_decoder.cpp graphics/tga_decoder.cpp
  sound/converter.cpp sound/mp3_decoder.cpp sound/mpeg_frames.cpp sound/mpeg_source.cpp
  sound/mpeg_whole_decoder.cpp sound/ogg_decoder.cpp sound/pcm_decoder.cpp sound/sound_decode.cpp
  sound/source_reading.cpp sound/wav_chunks.cpp sound/wav_compressed_decoder.cpp sound/wav_pcm_decoder.cpp
  platform/codecs/jpeg_codec.cpp platform/codecs/mpeg_codec_mpg123.cpp platform/codecs/png_codec.cpp
  platform/codecs/vorbis_file.cpp platform/codecs/wav_codec_sndfile.cpp
  platform/${KORVEX_SYSTEM}/clock_${KORVEX_SYSTEM}.cpp platform/${KORVEX_SYSTEM}/disk_${KORVEX_SYSTEM}.cpp
  platform/${KORVEX_SYSTEM}/file_io_${KORVEX_SYSTEM}.cpp platform/${KORVEX_SYSTEM}/system_${KORVEX_SYSTEM}.cpp
  platform/cpu_info.cpp platform/file_write_fault.cpp ${KORVEX_SYSTEM_FORMATS_SOURCES})
list(TRANSFORM KORVEX_FORMATS_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/engine/)

add_library(korvex_formats STATIC ${KORVEX_FORMATS_SOURCES})
add_library(Korvex::formats ALIAS korvex_formats)
set_target_properties(korvex_formats PROPERTIES EXPORT_NAME formats)
target_include_directories(korvex_formats PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/engine/include>
                                                 $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
                                          PRIVATE engine)
target_link_libraries(korvex_formats PRIVATE PkgConfig::KORVEX_IMAGE_LIBS PkgConfig::KORVEX_AUDIO_LIBS Threads::Threads)
