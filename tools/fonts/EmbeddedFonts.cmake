# The editor's thirteen faces come from the npm registry at configure time,
# pinned by version and by the SHA-512 of each package, into <build>/fonts.
# No font file is kept in the repository. npm's own cache (~/.npm) is shared by
# every build folder, so the sanitizer and fuzz builds fetch nothing again.
#
# morvel_add_embedded_fonts(TARGET) makes TARGET, a JUCE binary-data library
# (namespace OrvekFonts) holding the faces under their resource names
# ("GeistRegular_ttf" ...), found with OrvekFonts::getNamedResource, and sets
# MORVEL_FONT_LICENSES to the licence files to ship with the bundle.

set(MORVEL_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")

# package | version | SHA-512 of the packed tarball | licence file name
set(MORVEL_FONT_PACKAGES
    "geist|0.4.2|713b2a25142bbcae449e24d5c07ed40cad7c4457fd05ceb2c5c880b8cf77e9a56243e791ea3de62c4236ad09095f3e493fd930b67f2d1c9be20f2674ba51faa0|Geist-OFL.txt"
    "roboto-condensed|0.4.2|3b87ec2f3ffad570fab18f471263698cd87418d39a8261085a1f85ee5f82a1c53415206ae4c2b5229ce496c79cee2e0b424d5f58a17b01d3a73a7e90847428c2|RobotoCondensed-OFL.txt"
    "inter|0.4.3|c179ac534c68fe613807a31b9585cb6b44005db4a79075eaa9a5f7d6c5d56c8d991fd03e74c5fbcee911f9ad14794dece3a19d52df5e859b6ca8ab09a03a29b7|Inter-OFL.txt"
    "sedgwick-ave|0.4.1|008dc3e4e30a369363d8be0d9435dbd5d5f020bd1f9a09b7505f52942c7cef8f69a0f8f446f4ec466aeb09cb58a23be33ff0cc33bd000e5dcb58a8c9686c86f4|SedgwickAve-OFL.txt"
    "sedgwick-ave-display|0.4.1|be6b56cde213a391c7d01f5a157f38bfb0cfa95a56907a37734af87e3d45cddf74826dca25d650835d25ff5626a49cc01f9ca7586b6f8e7cc410e5e718557a48|SedgwickAveDisplay-OFL.txt")

# package | file inside the package | embedded file name
set(MORVEL_FONT_FACES
    "geist|400Regular/Geist_400Regular.ttf|Geist-Regular.ttf"
    "geist|500Medium/Geist_500Medium.ttf|Geist-Medium.ttf"
    "geist|600SemiBold/Geist_600SemiBold.ttf|Geist-SemiBold.ttf"
    "geist|700Bold/Geist_700Bold.ttf|Geist-Bold.ttf"
    "geist|800ExtraBold/Geist_800ExtraBold.ttf|Geist-ExtraBold.ttf"
    "roboto-condensed|500Medium/RobotoCondensed_500Medium.ttf|RobotoCondensed-Medium.ttf"
    "roboto-condensed|700Bold/RobotoCondensed_700Bold.ttf|RobotoCondensed-Bold.ttf"
    "inter|400Regular/Inter_400Regular.ttf|Inter-Regular.ttf"
    "inter|500Medium/Inter_500Medium.ttf|Inter-Medium.ttf"
    "inter|600SemiBold/Inter_600SemiBold.ttf|Inter-SemiBold.ttf"
    "inter|700Bold/Inter_700Bold.ttf|Inter-Bold.ttf"
    "sedgwick-ave|400Regular/SedgwickAve_400Regular.ttf|SedgwickAve-Regular.ttf"
    "sedgwick-ave-display|400Regular/SedgwickAveDisplay_400Regular.ttf|SedgwickAveDisplay-Regular.ttf")

function(morvel_fetch_font_package package version sha512 out_dir)
    set(tarball "${MORVEL_FONT_DIR}/packages/expo-google-fonts-${package}-${version}.tgz")
    if(EXISTS "${tarball}")
        file(SHA512 "${tarball}" have)
        if(NOT have STREQUAL sha512)
            file(REMOVE "${tarball}")
        endif()
    endif()
    if(NOT EXISTS "${tarball}")
        find_program(MORVEL_NPM npm)
        if(NOT MORVEL_NPM)
            message(FATAL_ERROR "The editor's fonts come from the npm registry, and npm is not installed. "
                                "Run tools/install-deps.sh (or install Debian's npm package) and configure again.")
        endif()
        file(MAKE_DIRECTORY "${MORVEL_FONT_DIR}/packages")
        execute_process(
            COMMAND "${MORVEL_NPM}" pack "@expo-google-fonts/${package}@${version}"
                    --prefer-offline --loglevel=error --pack-destination "${MORVEL_FONT_DIR}/packages"
            WORKING_DIRECTORY "${MORVEL_FONT_DIR}/packages"
            RESULT_VARIABLE result
            OUTPUT_VARIABLE output
            ERROR_VARIABLE error)
        if(NOT result EQUAL 0 OR NOT EXISTS "${tarball}")
            message(FATAL_ERROR "Could not fetch the font package @expo-google-fonts/${package}@${version} from the "
                                "npm registry (is the machine offline, or the registry unreachable?).\n"
                                "npm said:\n${error}${output}")
        endif()
        file(SHA512 "${tarball}" have)
        if(NOT have STREQUAL sha512)
            file(REMOVE "${tarball}")
            message(FATAL_ERROR "The font package @expo-google-fonts/${package}@${version} from the registry is not the "
                                "one this build is pinned to (SHA-512 ${have}).")
        endif()
    endif()
    set(unpacked "${MORVEL_FONT_DIR}/unpacked/${package}")
    file(REMOVE_RECURSE "${unpacked}")
    file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${unpacked}")
    set(${out_dir} "${unpacked}/package" PARENT_SCOPE)
endfunction()

function(morvel_add_embedded_fonts target)
    set(faces "")
    set(licenses "")
    foreach(entry IN LISTS MORVEL_FONT_PACKAGES)
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 package)
        list(GET fields 1 version)
        list(GET fields 2 sha512)
        list(GET fields 3 license_name)
        morvel_fetch_font_package(${package} ${version} ${sha512} package_dir)
        # configure_file rewrites only what changed, so a new configure does not rebuild the data.
        configure_file("${package_dir}/LICENSE_FONT" "${MORVEL_FONT_DIR}/licenses/${license_name}" COPYONLY)
        list(APPEND licenses "${MORVEL_FONT_DIR}/licenses/${license_name}")
        foreach(face IN LISTS MORVEL_FONT_FACES)
            string(REPLACE "|" ";" face_fields "${face}")
            list(GET face_fields 0 face_package)
            if(face_package STREQUAL package)
                list(GET face_fields 1 source)
                list(GET face_fields 2 name)
                if(NOT EXISTS "${package_dir}/${source}")
                    message(FATAL_ERROR "The font package ${package}@${version} has no ${source}.")
                endif()
                configure_file("${package_dir}/${source}" "${MORVEL_FONT_DIR}/${name}" COPYONLY)
                list(APPEND faces "${MORVEL_FONT_DIR}/${name}")
            endif()
        endforeach()
    endforeach()
    file(REMOVE_RECURSE "${MORVEL_FONT_DIR}/unpacked")

    juce_add_binary_data(${target} HEADER_NAME OrvekFonts.h NAMESPACE OrvekFonts SOURCES ${faces})
    # Linked only: the code finds the faces by resource name, so no compile line
    # of the code that links it (nor its compiler-cache entries) changes.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
        INTERFACE_INCLUDE_DIRECTORIES "" INTERFACE_COMPILE_DEFINITIONS "")
    set(MORVEL_FONT_LICENSES ${licenses} PARENT_SCOPE)
endfunction()
