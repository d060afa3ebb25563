#pragma once
// Image files through stb: the decoder the engine's Texture::Load uses, and PNG writing for
// screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace Arcade {

// Installs the stb_image decoder into Engine::Texture.
void InstallImageDecoder();
// Writes RGBA rows given bottom row first (GL's order) as a PNG, top row first. False (logged) on failure.
bool WritePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Reads a PNG into RGBA, top row first. False when the file cannot be read.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace Arcade
