package javax.microedition.khronos.opengles;

/** Stand-in: the GL interface handed to the renderer (unused: the library calls GL itself). */
public interface GL10 {
}
