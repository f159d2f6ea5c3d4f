# Cross-compiles the engine for 64-bit ARM Linux with Debian's cross compiler; its programs run
# under qemu-user, with the target's C and C++ libraries from the cross toolchain's root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(VORL_ARM64_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${VORL_ARM64_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VORL_ARM64_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${VORL_ARM64_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${VORL_ARM64_TRIPLET})
