// Linked with every object of one toolkit layer (see ZkLayers.cmake): the
// link fails when the layer calls into a layer above it.
int main() {
    return 0;
}
