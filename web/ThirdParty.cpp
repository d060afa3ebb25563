// The browser build's copies of what the distribution ships as compiled libraries for the host:
// tinygltf (with the stb image reader and writer it brings in), built from the same headers.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
